package com.halvex.lib;

final class TickProbe {
  static native String calls();
  static native void requestQuit();
  static native boolean resourceExists(String path);
}
