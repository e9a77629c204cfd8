package com.halvex.test;

// Answers the device questions the display asks, as the test sets them.
public class DeviceActivity {
  public static boolean phone = false;
  public static boolean fireTV = false;

  public boolean IsPhoneDevice() {
    return phone;
  }

  public static boolean IsFireTV() {
    return fireTV;
  }
}
