package com.halvex.test;

import com.halvex.lib.MAndroidFile;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/**
 * The activity the bridge tests talk to. It implements some of the activity's methods, lacks
 * others (and has one with another signature), and can be told to throw from every method it has.
 * Each call is recorded as one line of {@link #log}; the objects it receives and hands out are
 * tracked weakly so that a test can see whether the native side still holds them.
 */
public class BridgeTestActivity {
  public static String log = "";
  public static boolean throwing = false;
  public static boolean phone = false;
  public static boolean fireTV = false;
  public static boolean internet = true;
  public static String obbPath = "";
  // Files OpenAndroidFile serves, one a line: name|file|start|length
  public static String assets = "";

  private static final List<WeakReference<Object>> tracked = new ArrayList<>();

  private static synchronized void record(String line) {
    log = log.isEmpty() ? line : log + "\n" + line;
    if (throwing) {
      IllegalStateException e = new IllegalStateException("thrown by " + line);
      track(e);
      throw e;
    }
  }

  private static synchronized void track(Object... objects) {
    for (Object o : objects) tracked.add(new WeakReference<>(o));
  }

  /** How many tracked objects are still reachable after a full collection. */
  public static synchronized int liveTracked() {
    int live = 0;
    for (int round = 0; round < 5; ++round) {
      System.gc();
      live = 0;
      for (WeakReference<Object> r : tracked) if (r.get() != null) ++live;
      if (live == 0) break;
    }
    return live;
  }

  public static synchronized void clearTracked() {
    tracked.clear();
  }

  private static String join(String[] list) {
    if (list == null) return "null";
    StringBuilder b = new StringBuilder("[");
    for (int i = 0; i < list.length; ++i) {
      if (i > 0) b.append(',');
      b.append(list[i]);
    }
    return b.append(']').toString();
  }

  private static String codePoints(String s) {
    StringBuilder b = new StringBuilder();
    s.codePoints().forEach(c -> b.append(b.length() > 0 ? " " : "").append(Integer.toHexString(c)));
    return b.toString();
  }

  // A fresh string each time, so that it can be collected once nobody holds it.
  private static String fresh(String s) {
    String copy = new String(s.toCharArray());
    track(copy);
    return copy;
  }

  // --- package files and start-up ---

  public MAndroidFile OpenAndroidFile(String name) throws IOException {
    track(name);
    record("OpenAndroidFile|" + name);
    if (name.equals("throw.bin")) throw new IOException("cannot open " + name);
    for (String line : assets.split("\n")) {
      String[] f = line.split("\\|");
      if (f.length != 4 || !f[0].equals(name)) continue;
      File file = new File(f[1]);
      if (!file.isFile()) return null;
      MAndroidFile handle =
          new MAndroidFile(new FileInputStream(file), Long.parseLong(f[2]), Long.parseLong(f[3]));
      track(handle, handle.fd);
      return handle;
    }
    return null;
  }

  public void SetProgressBar() {
    record("SetProgressBar");
  }

  public void SetContentView() {
    record("SetContentView");
  }

  public String GetObbFullPathName() {
    record("GetObbFullPathName");
    return fresh(obbPath);
  }

  public void FlipBackBuffer() {
    record("FlipBackBuffer");
  }

  public String GetUserAgent() {
    record("GetUserAgent");
    return fresh("Agent/1.0 \uD83D\uDE00");
  }

  // --- device facts ---

  public float GetScreenMagnitude() {
    record("GetScreenMagnitude");
    return 6.25f;
  }

  public String GetAndroidId() {
    record("GetAndroidId");
    return fresh("android-id-42");
  }

  public boolean IsInternet() {
    record("IsInternet");
    return internet;
  }

  public boolean IsPhoneDevice() {
    record("IsPhoneDevice");
    return phone;
  }

  public static boolean IsFireTV() {
    record("IsFireTV");
    return fireTV;
  }

  public String GetDeviceName() {
    record("GetDeviceName");
    return fresh("Test Device");
  }

  // Another signature than the bridge's: it must not be found.
  public int GetAppVersion() {
    record("GetAppVersion");
    return 3;
  }

  public String GetBundleString(String key) {
    track(key);
    record("GetBundleString|" + key);
    return fresh("bundle:" + key);
  }

  // --- links and Google sign-in ---

  public void OpenUrl(String url) {
    track(url);
    record("OpenUrl|" + url + "|" + codePoints(url));
  }

  public boolean IsGoogleAccountLogged() {
    record("IsGoogleAccountLogged");
    return true;
  }

  // --- local notifications ---

  public void LocalNotifSend(String text, String key, double delay) {
    record("LocalNotifSend|" + text + "|" + key + "|" + delay);
  }

  public void LocalNotifCancel(String key) {
    record("LocalNotifCancel|" + key);
  }

  public void LocalNotifCancelAll() {
    record("LocalNotifCancelAll");
  }

  // --- leaderboards and achievements ---

  public boolean GameCenterIsPlayerAuthenticated() {
    record("GameCenterIsPlayerAuthenticated");
    return true;
  }

  public void GameCenterReportAchievement(String id, float percent) {
    record("GameCenterReportAchievement|" + id + "|" + percent);
  }

  public void GameCenterSetPoint(String leaderboard, int score) {
    record("GameCenterSetPoint|" + leaderboard + "|" + score);
  }

  public void GameCenterShowLeaderboards(String leaderboard) {
    record("GameCenterShowLeaderboards|" + leaderboard);
  }

  // --- Facebook ---

  public void FacebookLogin(String[] permissions, boolean flag) {
    track((Object) permissions);
    for (String p : permissions) track(p);
    record("FacebookLogin|" + join(permissions) + "|" + flag);
  }

  public void FacebookGetFriends(String fields) {
    record("FacebookGetFriends|" + fields);
  }

  public void FacebookGetInvitablesFriends(String path) {
    record("FacebookGetInvitablesFriends|" + path);
  }

  public void FacebookSendRequest(String text) {
    record("FacebookSendRequest|" + text);
  }

  // --- store ---

  public void RefreshStore(String[] ids) {
    track((Object) ids);
    for (String id : ids) track(id);
    record("RefreshStore|" + join(ids));
  }

  public void PurchaseProcess(String id) {
    record("PurchaseProcess|" + id);
  }

  // --- analytics ---

  public void SwrveSendEvent(String name) {
    record("SwrveSendEvent|" + name);
  }

  public void SwrveSendEventPayload(String name, String[] keys, String[] values) {
    track(name, keys, values);
    for (String k : keys) track(k);
    for (String v : values) track(v);
    record("SwrveSendEventPayload|" + name + "|" + join(keys) + "|" + join(values));
  }

  public void SwrveUserUpdate(String key, String value) {
    record("SwrveUserUpdate|" + key + "|" + value);
  }

  public void SwrvePurchaseItem(String item, String currency, int cost, int quantity) {
    record("SwrvePurchaseItem|" + item + "|" + currency + "|" + cost + "|" + quantity);
  }

  public void SwrveCurrencyGiven(String currency, int amount) {
    record("SwrveCurrencyGiven|" + currency + "|" + amount);
  }

  public String SwrveGetResources(String resource, String key) {
    record("SwrveGetResources|" + resource + "|" + key);
    return fresh(resource + "/" + key);
  }

  public void SwrveSetBundleReward(String bundle, int type, String item, int count, float value) {
    record("SwrveSetBundleReward|" + bundle + "|" + type + "|" + item + "|" + count + "|" + value);
  }

  public void SwrveClearBundleReward(String bundle) {
    record("SwrveClearBundleReward|" + bundle);
  }

  public void AdjPurchaseEvent(String token, float price, String currency) {
    record("AdjPurchaseEvent|" + token + "|" + price + "|" + currency);
  }

  public void UpsightSendEventPayload(
      String name,
      String s1,
      String s2,
      String s3,
      String s4,
      String s5,
      String[] keys,
      String[] values) {
    track(name, s1, s2, s3, s4, s5, keys, values);
    record(
        "UpsightSendEventPayload|" + name + "|" + s1 + "|" + s2 + "|" + s3 + "|" + s4 + "|" + s5
            + "|" + join(keys) + "|" + join(values));
  }

  public void UpsightRevenue(int amount) {
    record("UpsightRevenue|" + amount);
  }
}
