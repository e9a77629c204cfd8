package com.halvex.host;

/** Stands in for the host's helper class: records what the native side asked. */
public final class HostHelper {
  public static String language = "pt";
  public static boolean terminated = false;

  private HostHelper() {}

  public static String getCurrentLanguage() {
    return language;
  }

  public static void terminateProcess() {
    terminated = true;
  }
}
