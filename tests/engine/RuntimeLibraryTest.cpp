// Libraries opened at run time: bound once on the thread that opens them, and a library that
// cannot be used reported in one error line that names it and says what goes on without it.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessWorld.h"
#include "engine/RuntimeLibrary.h"

using namespace engine;

namespace {

using ZlibVersion = const char* (*)();

struct Zlib {
  ZlibVersion version = nullptr;
};

RuntimeLibrary::Bind BindZlib(Zlib& z, const char* extra = nullptr) {
  return [&z, extra](void* handle) {
    std::string missing;
    z.version = reinterpret_cast<ZlibVersion>(RuntimeLibrary::Find(handle, "zlibVersion", missing));
    if (extra) RuntimeLibrary::Find(handle, extra, missing);
    return RuntimeLibrary::Lacking(missing);
  };
}

TEST(RuntimeLibraryTest, OpensOnAWorkerAndBindsItsFunctions) {
  engine::testing::HeadlessWorld w;
  Zlib z;
  RuntimeLibrary zlib("libz.so.1", "the compression library", "nothing is compressed", "", BindZlib(z));
  EXPECT_EQ(zlib.state(), RuntimeLibrary::State::Idle);
  zlib.Start();
  zlib.Join();
  ASSERT_TRUE(zlib.ready());
  EXPECT_TRUE(zlib.Load());  // opened once: the same table
  ASSERT_NE(z.version, nullptr);
  EXPECT_EQ(std::string(z.version()).substr(0, 2), "1.");
  zlib.Rename("libother.so");  // too late: it stays what it opened
  EXPECT_EQ(zlib.name(), "libz.so.1");
  EXPECT_EQ(w.CountLog(LogLevel::Error), 0);
}

// A file the loader cannot find and a library without one of the functions are both reported
// once, on the first load, and stay unusable.
TEST(RuntimeLibraryTest, AnUnusableLibraryIsReportedOnceByName) {
  struct Case {
    const char* soname;
    const char* extra;
    const char* why;
  };
  for (const Case& c : {Case{"libtessary-no-such-library.so.7", nullptr, "libtessary-no-such-library.so.7"},
                        Case{"libz.so.1", "tessary_no_such_function", "it lacks tessary_no_such_function"}}) {
    SCOPED_TRACE(c.soname);
    engine::testing::HeadlessWorld w;
    Zlib z;
    RuntimeLibrary lib("libz.so.1", "the compression library", "nothing is compressed", "install zlib: zlib1g",
                       BindZlib(z, c.extra));
    lib.Rename(c.soname);
    EXPECT_FALSE(lib.Load());
    EXPECT_FALSE(lib.Load());
    EXPECT_EQ(lib.state(), RuntimeLibrary::State::Failed);
    EXPECT_NE(lib.error().find(c.why), std::string::npos) << lib.error();
    ASSERT_EQ(w.CountLog(LogLevel::Error), 1);
    EXPECT_TRUE(w.Logged(std::string("the compression library ") + c.soname + " cannot be used"));
    EXPECT_TRUE(w.Logged("nothing is compressed (install zlib: zlib1g)"));
  }
}

}  // namespace
