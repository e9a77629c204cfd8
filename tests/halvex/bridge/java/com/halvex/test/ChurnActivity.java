package com.halvex.test;

/**
 * An activity that Java kills and makes again over and over while native threads call the bridge.
 * Its natives are bound by the test to the library's own init and kill natives.
 */
public class ChurnActivity {
  public native void nativeHalvexActivityInit();

  public native void nativeHalvexActivityKill();

  public String GetDeviceName() {
    return "churn device";
  }

  public boolean IsInternet() {
    return true;
  }

  public float GetScreenMagnitude() {
    return 4.5f;
  }

  public static boolean IsFireTV() {
    return true;
  }

  public String GetBundleString(String key) {
    return "bundle:" + key;
  }

  public void SwrveSendEventPayload(String name, String[] keys, String[] values) {}

  /** Set by the test once its threads have made their calls. */
  public static volatile boolean stop = false;

  /**
   * Recreates the activity at least `times` times and until told to stop: every other time the
   * old one is killed first, otherwise the new one's init replaces it. Ends with no activity.
   */
  public static int churn(int times) {
    ChurnActivity current = new ChurnActivity();
    current.nativeHalvexActivityInit();
    int i = 0;
    for (; i < times || !stop; ++i) {
      if (i % 2 == 0) current.nativeHalvexActivityKill();
      current = new ChurnActivity();
      current.nativeHalvexActivityInit();
    }
    current.nativeHalvexActivityKill();
    return i;
  }
}
