package com.halvex.host;

// The renderer natives the engine defines, as the host's renderer declares them.
public final class HostRenderer {
  public native void nativeInit(int width, int height);
  public native void nativeSizeChanged(int width, int height);
  public native void MyTick();
}
