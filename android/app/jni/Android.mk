# The native side of the Android project: SDL2 and its three companion libraries (their source
# trees or symlinks under jni/, as SDL2's android-project expects) and the game (src/).
include $(call all-subdir-makefiles)
