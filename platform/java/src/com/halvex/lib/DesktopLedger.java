package com.halvex.lib;

import com.halvex.host.HostRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The desktop store's own record of what it charged and the game has not yet taken for good, as
 * a device's store keeps owned purchases. A charge is written (whole, to a temporary file and
 * renamed) before the store answers, so a process killed right after it finds it again at the
 * next start. Every start hands the open charges to the game once more; a run whose frames took
 * them and that ends normally closes them.
 */
final class DesktopLedger {
  static final String FILE = "desktop_store_ledger.json";
  private static final String TAG = "DesktopLedger";

  private final Path file;
  // order id -> product id, oldest first
  private final Map<String, String> open = new LinkedHashMap<>();
  private final List<String> delivered = new ArrayList<>();
  private final List<String> queued = new ArrayList<>();
  private final List<String> taken = new ArrayList<>();
  private long next = 1;

  DesktopLedger(Path file) {
    this.file = file;
    if (file == null || !Files.isRegularFile(file)) return;
    try {
      Object root = Json.parse(Files.readString(file, StandardCharsets.UTF_8));
      Object list = root instanceof Map ? ((Map<?, ?>) root).get("open") : null;
      if (list instanceof List)
        for (Object e : (List<?>) list) {
          String order = Json.string(e, "order");
          String product = Json.string(e, "product");
          if (order != null && product != null) open.put(order, product);
        }
      Object n = root instanceof Map ? ((Map<?, ?>) root).get("next") : null;
      if (n instanceof Number) next = Math.max(1, ((Number) n).longValue());
    } catch (IOException | IllegalArgumentException e) {
      // Kept aside rather than written over: a charge is never dropped on a guess.
      Path bad = file.resolveSibling(file.getFileName() + ".bad");
      HostRenderer.log(
          HostRenderer.LOG_WARN, TAG, "cannot read " + file + ", kept as " + bad + ": " + e.getMessage());
      try {
        Files.move(file, bad, java.nio.file.StandardCopyOption.REPLACE_EXISTING);
      } catch (IOException moved) {
        HostRenderer.log(HostRenderer.LOG_WARN, TAG, "cannot keep " + file + " aside: " + moved);
      }
    }
  }

  /** The charges open at the start, oldest first: [order, product] each. */
  synchronized List<String[]> openCharges() {
    List<String[]> out = new ArrayList<>();
    for (Map.Entry<String, String> e : open.entrySet())
      out.add(new String[] {e.getKey(), e.getValue()});
    return out;
  }

  /** Records a charge of the product; false when it could not be written (nothing charged). */
  synchronized String charge(String product) {
    String order = String.format("desk.%06d", next++);
    open.put(order, product);
    if (write()) return order;
    open.remove(order);
    return null;
  }

  /**
   * The natives have this charge. The game takes it in the frame after the next frame begins (its
   * tick drains what the natives queued), so it counts as taken only from the frame after.
   */
  synchronized void delivered(String order) {
    delivered.add(order);
  }

  /** A frame begins: what was queued before the last frame's tick has been taken by it. */
  synchronized void frameBegins() {
    for (String order : queued) if (!taken.contains(order)) taken.add(order);
    queued.clear();
  }

  /** The frame's answers are with the natives: its tick takes what they have. */
  synchronized void frameReady() {
    queued.addAll(delivered);
    delivered.clear();
  }

  /**
   * The run ends normally after its last tick: what that tick took is closed with the rest; what
   * came after it stays open for the next start.
   */
  synchronized boolean close() {
    frameBegins();
    if (taken.isEmpty()) return true;
    for (String order : taken) open.remove(order);
    taken.clear();
    return write();
  }

  private boolean write() {
    if (file == null) return true;
    StringBuilder b = new StringBuilder("{\"next\": ").append(next).append(", \"open\": [");
    boolean first = true;
    for (Map.Entry<String, String> e : open.entrySet()) {
      Map<String, Object> entry = new LinkedHashMap<>();
      entry.put("order", e.getKey());
      entry.put("product", e.getValue());
      b.append(first ? "\n  " : ",\n  ").append(Json.write(entry));
      first = false;
    }
    b.append(first ? "]}\n" : "\n]}\n");
    if (HalvexActivity.writeAtomically(file, b.toString())) return true;
    HostRenderer.log(HostRenderer.LOG_WARN, TAG, "cannot write " + file);
    return false;
  }
}
