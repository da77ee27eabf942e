# libmain.so: the whole game for SDL2's SDLActivity, which loads "main" and calls SDL_main.
# A machine with the NDK builds it through Gradle (externalNativeBuild ndkBuild) or with
#   ndk-build NDK_PROJECT_PATH=android/app NDK_APPLICATION_MK=android/app/jni/Application.mk
# It is not part of the desktop build. See docs/android.md.
LOCAL_PATH := $(call my-dir)
TESSARY_ROOT := $(LOCAL_PATH)/../../../..

include $(CLEAR_VARS)
LOCAL_MODULE := main

# Every library of the module layer order, low to high. The desktop-only pieces are left out:
# the desktop store and its confirmation window, the stand-in ad video, the desktop permissions,
# URL opener and system information (the Android ones replace them), and the WebKitGTK web view
# (src/platform/webkit/, a sub-folder the wildcard does not reach; AndroidWebView replaces it).
TESSARY_FOLDERS := engine engine/gfx platform core services ui net payments battle equipment \
                   progression shop tutorial settings app
TESSARY_SOURCES := $(foreach f,$(TESSARY_FOLDERS),$(wildcard $(TESSARY_ROOT)/src/$(f)/*.cpp))
TESSARY_DESKTOP_ONLY := $(addprefix $(TESSARY_ROOT)/src/platform/, \
    DesktopStore.cpp StoreConfirmation.cpp StandInVideo.cpp UrlOpener.cpp Permissions.cpp SystemInfo.cpp)
LOCAL_SRC_FILES := $(filter-out $(TESSARY_DESKTOP_ONLY),$(TESSARY_SOURCES)) \
    $(wildcard $(LOCAL_PATH)/platform/*.cpp)

LOCAL_C_INCLUDES := $(TESSARY_ROOT)/src/app \
    $(foreach f,$(TESSARY_FOLDERS),$(TESSARY_ROOT)/src/$(f)/include) \
    $(TESSARY_ROOT)/src/texts/include

# The Android implementations of the platform services (platform/*.cpp beside this file: the
# store on Play Billing, permissions, the URL and mail opener, system information, the web view) are reached through JNI from the
# Java classes of the project (see docs/android.md); SDL2 gives the JNI environment and activity.
LOCAL_SHARED_LIBRARIES := SDL2 SDL2_image SDL2_ttf SDL2_mixer
LOCAL_STATIC_LIBRARIES := curl ssl crypto fmt
LOCAL_LDLIBS := -lGLESv1_CM -lGLESv2 -lOpenSLES -llog -landroid -lz
LOCAL_CPPFLAGS := -DTESSARY_ANDROID=1

include $(BUILD_SHARED_LIBRARY)
