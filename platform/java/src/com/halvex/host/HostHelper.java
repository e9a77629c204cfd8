package com.halvex.host;

import java.util.Locale;

/** The static helpers the host's C++ JNI helper looks up by name. */
public final class HostHelper {
  private HostHelper() {}

  public static void terminateProcess() {
    System.exit(0);
  }

  public static String getCurrentLanguage() {
    return Locale.getDefault().getLanguage();
  }
}
