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
import java.util.TreeMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * The desktop's local providers of the outside services. The store and Facebook answer on a
 * thread of their own, as the device's services do, through the activity's natives; everything
 * asked is recorded. Products and their purchase outcomes come from "desktop_store.json", the
 * Facebook account, friends and requests from "desktop_facebook.json" (DesktopFacebook), both in
 * the package's asset folder. Facebook answers fall due a number of frames after their call.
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
  private final DesktopFacebook facebook;
  private final DesktopLedger ledger;
  private boolean storeOpened;
  private final TreeMap<Long, List<Runnable>> later = new TreeMap<>();
  private long frame;
  private final ExecutorService answers =
      Executors.newSingleThreadExecutor(
          r -> {
            Thread t = new Thread(r, "desktop-services");
            t.setDaemon(true);
            return t;
          });

  DesktopServices(
      Path storeFile, Path facebookFile, Path ledgerFile, Natives natives, Recorder recorder) {
    this.natives = natives;
    this.recorder = recorder;
    ledger = new DesktopLedger(ledgerFile);
    Object store = read(storeFile);
    Object list = store instanceof Map ? ((Map<?, ?>) store).get("products") : null;
    if (list instanceof List)
      for (Object p : (List<?>) list) {
        String id = Json.string(p, "id");
        if (id != null) products.put(id, (Map<?, ?>) p);
      }
    facebook =
        new DesktopFacebook(
            read(facebookFile),
            new DesktopFacebook.Answers() {
              @Override
              public void at(int frames, Runnable due) {
                DesktopServices.this.at(frames, due);
              }

              @Override
              public void send(String text) {
                answer(() -> natives.facebookMessage(text));
              }
            },
            recorder);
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

  /**
   * The game's first store call of a run: the charges it has not taken for good come first, each
   * as a finished purchase of its product, as a device's store reports owned purchases.
   */
  private void openStore() {
    if (storeOpened) return;
    storeOpened = true;
    for (String[] charge : ledger.openCharges()) {
      recorder.record("Owned " + charge[0] + " " + charge[1]);
      deliver(charge[0], "IAP_FINISH", charge[1]);
    }
  }

  /** An outcome for the game; a charge counts as taken once the natives have it. */
  private void deliver(String order, String status, String data) {
    answer(
        () -> {
          natives.purchaseData(status, data);
          if (order != null) ledger.delivered(order);
        });
  }

  void refreshStore(String[] ids) {
    recorder.record("RefreshStore " + (ids == null ? "[]" : Arrays.toString(ids)));
    openStore();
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

  /**
   * A purchase ends as the product's "outcome" says: IAP_FINISH (the default) and "hold" charge
   * it, recorded in the ledger before anything is answered; a held charge is answered only at a
   * later start. The product id comes with the outcome: the purchase flow compares it.
   */
  void purchase(String id) {
    recorder.record("PurchaseProcess " + id);
    openStore();
    Map<?, ?> p = id == null ? null : products.get(id);
    String outcome = p == null ? "IAP_FAILED" : Json.string(p, "outcome");
    if (outcome == null) outcome = "IAP_FINISH";
    String data = id == null ? "" : id;
    if (!outcome.equals("IAP_FINISH") && !outcome.equals("hold")) {
      deliver(null, outcome, data);
      return;
    }
    String order = ledger.charge(id);
    if (order == null) {
      // Nothing could be recorded, so nothing is charged.
      deliver(null, "IAP_FAILED", data);
      return;
    }
    recorder.record("Charged " + order + " " + id);
    if (outcome.equals("IAP_FINISH")) deliver(order, outcome, data);
  }

  /** The run ends normally: the charges the game got are closed. */
  boolean end() {
    boolean drained = drain(20000);
    return ledger.close() && drained;
  }

  // ---- Facebook ----

  void facebookLogin(String[] permissions, boolean flag) {
    facebook.login(permissions, flag);
  }

  void facebookLogout() {
    facebook.logout();
  }

  void facebookAccountInfo(String path) {
    facebook.accountInfo(path);
  }

  void facebookFriends(String path) {
    facebook.friends(path);
  }

  void facebookInvitable(String path) {
    facebook.invitable(path);
  }

  void facebookAllRequests(String path) {
    facebook.allRequests(path);
  }

  void facebookDeleteRequest(String id) {
    facebook.deleteRequest(id);
  }

  void facebookSendRequest(String text) {
    facebook.sendRequest(text);
  }

  void facebookPublishWithGraph(String text) {
    facebook.publishWithGraph(text);
  }

  // ---- Frames ----

  /** Runs due in that many frames (at once for 0), on the frame's thread. */
  private synchronized void at(int frames, Runnable due) {
    if (frames <= 0) {
      due.run();
      return;
    }
    later.computeIfAbsent(frame + frames, k -> new ArrayList<>()).add(due);
  }

  /**
   * Frame n begins: what falls due is handed to the answer thread, and the frame waits until the
   * natives have it, so a run's answers land on the same frames every time.
   */
  boolean frame(long n) {
    ledger.frameBegins();
    List<Runnable> ready = new ArrayList<>();
    synchronized (this) {
      frame = n;
      while (!later.isEmpty() && later.firstKey() <= n) ready.addAll(later.pollFirstEntry().getValue());
    }
    for (Runnable r : ready) r.run();
    boolean drained = drain(20000);
    ledger.frameReady();
    return drained;
  }
}
