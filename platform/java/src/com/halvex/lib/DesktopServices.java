package com.halvex.lib;

import com.halvex.host.HostRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * The desktop's local providers of the outside services. The store and Facebook answer on a
 * thread of their own, as the device's services do, through the activity's natives; everything
 * asked is recorded. Products and their purchase outcomes come from "desktop_store.json", the
 * Facebook account and friends from "desktop_facebook.json", both in the package's asset folder.
 */
final class DesktopServices {
  static final String STORE_FILE = "desktop_store.json";
  static final String FACEBOOK_FILE = "desktop_facebook.json";
  private static final String TAG = "DesktopServices";
  private static final String[] DESCRIPTION_KEYS = {
    "id", "title", "description", "price", "priceLocale", "priceUSD"
  };

  /** The natives the answers go through. */
  interface Natives {
    void facebookMessage(String text);

    void purchaseData(String status, String data);

    void productDetails(String json);
  }

  /** Where the record of requests goes, one line each. */
  interface Recorder {
    void record(String line);
  }

  private final Natives natives;
  private final Recorder recorder;
  private final Map<String, Map<?, ?>> products = new LinkedHashMap<>();
  private Map<?, ?> account;
  private List<?> friends = List.of();
  private List<?> invitable = List.of();
  private boolean loggedIn;
  private final ExecutorService answers =
      Executors.newSingleThreadExecutor(
          r -> {
            Thread t = new Thread(r, "desktop-services");
            t.setDaemon(true);
            return t;
          });

  DesktopServices(Path storeFile, Path facebookFile, Natives natives, Recorder recorder) {
    this.natives = natives;
    this.recorder = recorder;
    Object store = read(storeFile);
    Object list = store instanceof Map ? ((Map<?, ?>) store).get("products") : null;
    if (list instanceof List)
      for (Object p : (List<?>) list) {
        String id = Json.string(p, "id");
        if (id != null) products.put(id, (Map<?, ?>) p);
      }
    Object fb = read(facebookFile);
    if (fb instanceof Map) {
      Map<?, ?> m = (Map<?, ?>) fb;
      if (m.get("account") instanceof Map) account = (Map<?, ?>) m.get("account");
      if (m.get("friends") instanceof List) friends = (List<?>) m.get("friends");
      if (m.get("invitable") instanceof List) invitable = (List<?>) m.get("invitable");
    }
  }

  private static Object read(Path file) {
    if (file == null || !Files.isRegularFile(file)) return null;
    try {
      return Json.parse(Files.readString(file, StandardCharsets.UTF_8));
    } catch (IOException | IllegalArgumentException e) {
      HostRenderer.log(HostRenderer.LOG_WARN, TAG, "ignoring " + file + ": " + e.getMessage());
      return null;
    }
  }

  private void answer(Runnable r) {
    answers.execute(
        () -> {
          try {
            r.run();
          } catch (UnsatisfiedLinkError e) {
            HostRenderer.log(HostRenderer.LOG_WARN, TAG, "no native for the answer: " + e);
          }
        });
  }

  /** Waits until every answer given so far has been delivered; for orderly shut-down. */
  boolean drain(long millis) {
    try {
      return answers.submit(() -> {}).get(millis, TimeUnit.MILLISECONDS) == null;
    } catch (Exception e) {
      return false;
    }
  }

  // ---- Store ----

  void refreshStore(String[] ids) {
    recorder.record("RefreshStore " + (ids == null ? "[]" : Arrays.toString(ids)));
    if (ids == null) return;
    for (String id : ids) {
      Map<?, ?> p = products.get(id);
      // A product the store does not sell gets no description, as on a device.
      if (p == null) continue;
      Map<String, Object> d = new LinkedHashMap<>();
      for (String key : DESCRIPTION_KEYS) if (p.containsKey(key)) d.put(key, p.get(key));
      String json = Json.write(d);
      answer(() -> natives.productDetails(json));
    }
  }

  void purchase(String id) {
    recorder.record("PurchaseProcess " + id);
    Map<?, ?> p = id == null ? null : products.get(id);
    String outcome = p == null ? "IAP_FAILED" : Json.string(p, "outcome");
    if (outcome == null) outcome = "IAP_FINISH";
    String status = outcome;
    // The purchase flow compares the product id that comes with the outcome.
    String data = id == null ? "" : id;
    answer(() -> natives.purchaseData(status, data));
  }

  // ---- Facebook ----

  private void event(String name, Object data) {
    List<Object> e = new ArrayList<>();
    e.add(name);
    e.add(data);
    String text = Json.write(e);
    answer(() -> natives.facebookMessage(text));
  }

  private static Map<String, Object> object(Object... pairs) {
    Map<String, Object> m = new LinkedHashMap<>();
    for (int i = 0; i + 1 < pairs.length; i += 2) m.put((String) pairs[i], pairs[i + 1]);
    return m;
  }

  void facebookLogin(String[] permissions, boolean flag) {
    String asked = permissions == null ? "[]" : Arrays.toString(permissions);
    recorder.record("FacebookLogin " + asked + " " + flag);
    loggedIn = account != null;
    event("Login", object("loginAnswer", loggedIn));
  }

  void facebookLogout() {
    recorder.record("FacebookLogout");
    loggedIn = false;
  }

  void facebookAccountInfo(String fields) {
    recorder.record("FacebookGetAccountInfo " + fields);
    event("AccountInfo", loggedIn ? account : object("error", true));
  }

  void facebookFriends(String fields) {
    recorder.record("FacebookGetFriends " + fields);
    List<?> page = loggedIn ? friends : List.of();
    event(
        "FriendsInfo",
        object("data", page, "paging", object(), "summary", object("total_count", page.size())));
  }

  void facebookInvitable(String graphPath) {
    recorder.record("FacebookGetInvitablesFriends " + graphPath);
    event("InvitableFriends", object("data", loggedIn ? invitable : List.of()));
  }

  void facebookAllRequests(String text) {
    recorder.record("FacebookGetAllRequests " + text);
    event("Requests", object("data", List.of()));
  }

  void facebookDeleteRequest(String id) {
    recorder.record("FacebookDeleteRequest " + id);
    event("DeleteRequest", object("id", id));
  }

  /** The desktop has no Facebook dialog: the player is taken to have closed it. */
  void facebookDialog(String method, String text) {
    recorder.record(method + " " + text);
    answer(() -> natives.facebookMessage("FB_DIALOG_CANCEL"));
  }
}
