# ndk-build settings of the Android project (see docs/android.md). Not used by the desktop build.
APP_ABI := arm64-v8a armeabi-v7a
APP_PLATFORM := android-24
APP_STL := c++_shared
APP_CPPFLAGS := -std=c++20 -Wall -Wextra -Wshadow -Wpedantic -Wold-style-cast \
                -Wnon-virtual-dtor -Woverloaded-virtual
APP_OPTIM := release
