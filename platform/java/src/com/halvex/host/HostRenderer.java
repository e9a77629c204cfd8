package com.halvex.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.locks.LockSupport;

/**
 * The host engine's renderer: owns the surface and the run loop. It calls the engine's three
 * renderer natives (surface created, surface resized, one tick per frame) and feeds window
 * events, replayed input and screenshots through the host's own natives.
 */
public final class HostRenderer {
  /** What the renderer hands on to the activity. */
  public interface Listener {
    /** A key the host does not handle itself (Android key code). */
    void onKey(int keyCode, boolean down);

    /** Frame n is about to run (before its input and tick). */
    default void beforeFrame(int frame) {}
  }

  public static final double FRAME_MS = 1000.0 / 60.0;
  private static final long FRAME_NANOS = 1_000_000_000L / 60;
  private static final String TAG = "HostRenderer";

  // Android log priorities.
  public static final int LOG_INFO = 4;
  public static final int LOG_WARN = 5;
  public static final int LOG_ERROR = 6;

  private static volatile boolean nativeLogReady;

  // The engine's renderer natives.
  public native void nativeInit(int width, int height);

  public native void nativeSizeChanged(int width, int height);

  public native void MyTick();

  // The host's natives.
  static native boolean nativeCreateSurface(int width, int height, boolean headless, String title);

  static native boolean nativeIsHeadless();

  static native int nativeSurfaceWidth();

  static native int nativeSurfaceHeight();

  static native boolean nativePollEvents();

  static native void nativeSwap();

  static native void nativeTouchDown(int id, float x, float y);

  static native void nativeTouchMove(int id, float x, float y);

  static native void nativeTouchUp(int id, float x, float y);

  static native void nativeBackKey();

  static native void nativeMenuKey();

  static native void nativeInsertText(String text);

  static native void nativeSetManualClock(boolean manual);

  static native void nativeAdvanceClock(double ms);

  static native void nativeSetWallEpoch(long epoch);

  static native void nativeRequestScreenshot(String pngPath);

  static native boolean nativeSaveScreenshot(String pngPath);

  static native boolean nativeIsEnding();

  public static native void nativeOnPause();

  public static native void nativeOnResume();

  public static native void nativeSetAppPaths(String assetRoot, String writablePath);

  public static native boolean nativeSetLogFile(String path);

  public static native void nativeSetSeed(long seed);

  public static native void nativeSetCAFile(String path);

  public static native void nativeSetStartLevel(int level);
  public static native void nativeSetTutorials(boolean on);

  static native void nativeLog(int priority, String tag, String text);

  private final RunOptions options;
  private final InputScript input;
  private final Listener listener;
  private boolean engineMissing;
  private int frame;

  public HostRenderer(RunOptions options, InputScript input, Listener listener) {
    this.options = options;
    this.input = input;
    this.listener = listener;
  }

  /** Call once libgame.so is loaded: log lines then go through the Android log. */
  public static void setNativeLogReady() {
    nativeLogReady = true;
  }

  public static void log(int priority, String tag, String text) {
    if (nativeLogReady) {
      try {
        nativeLog(priority, tag, text);
        return;
      } catch (UnsatisfiedLinkError e) {
        nativeLogReady = false;
      }
    }
    System.err.println(tag + ": " + text);
  }

  public static void log(String tag, String text) {
    log(LOG_INFO, tag, text);
  }

  /** True when no display is present, so the surface must be offscreen. */
  public static boolean noDisplay() {
    String display = System.getenv("DISPLAY");
    return display == null || display.isEmpty();
  }

  /** The frame being run (from 1), or the last one run. */
  public int frame() {
    return frame;
  }

  /** Runs until the frame limit, the window's close or the game's end. Answers the exit code. */
  public int run(String title) {
    boolean headless = options.headless || noDisplay();
    // Before anything reads the clock, so a headless run starts at the same time every run.
    if (headless) nativeSetManualClock(true);
    // A seeded one also sees the same dates: its wall clock runs with its frames.
    if (headless && options.seed != null) {
      wallEpoch = options.epoch;
      nativeSetWallEpoch(wallEpoch);
    }
    if (!nativeCreateSurface(options.width, options.height, headless, title)) {
      log(LOG_ERROR, TAG, "cannot create the " + (headless ? "offscreen " : "") + "surface");
      return 1;
    }
    headless = nativeIsHeadless();
    int width = nativeSurfaceWidth();
    int height = nativeSurfaceHeight();
    log(
        TAG,
        "surface " + width + "x" + height + (headless ? " (headless)" : " (window)")
            + (options.frames >= 0 ? ", " + options.frames + " frames" : ""));

    engine(() -> nativeInit(width, height));
    engine(() -> nativeSizeChanged(width, height));

    Map<Integer, List<Path>> shots = screenshotPlan();
    boolean ending = false;
    long next = System.nanoTime() + FRAME_NANOS;
    int lastWidth = width;
    int lastHeight = height;
    while (options.frames < 0 || frame < options.frames) {
      frame++;
      if (!nativePollEvents()) {
        log(TAG, "window closed at frame " + frame);
        frame--;
        break;
      }
      int w = nativeSurfaceWidth();
      int h = nativeSurfaceHeight();
      if (w != lastWidth || h != lastHeight) {
        lastWidth = w;
        lastHeight = h;
        engine(() -> nativeSizeChanged(w, h));
      }
      if (listener != null) listener.beforeFrame(frame);
      for (InputScript.Event e : input.take(frame)) deliver(e);

      List<Path> due = shots.get(frame);
      if (due != null) requestScreenshot(due.get(0));
      tick();
      if (due != null) finishScreenshot(due);

      if (headless) {
        nativeAdvanceClock(FRAME_MS);
      } else {
        next = pace(next);
      }
      if (ending) {
        log(TAG, "the game ended at frame " + frame);
        break;
      }
      // The game asked to end: one more tick lets the engine end and delete it.
      if (nativeIsEnding()) ending = true;
    }
    for (RunOptions.Shot s : options.shots())
      if (s.frame > frame) log(LOG_WARN, TAG, "frame " + s.frame + " was never run: no " + s.file);
    if (options.screenshot != null && (options.frames < 0 || frame < options.frames)) {
      // The run stopped before a known last frame: save what the back buffer still holds.
      saveNow(options.screenshot);
    }
    // As a device's activity leaving the screen would.
    nativeOnPause();
    return 0;
  }

  private void tick() {
    if (engineMissing) {
      nativeSwap();
      return;
    }
    engine(this::MyTick);
    if (engineMissing) nativeSwap();
  }

  private void engine(Runnable call) {
    if (engineMissing) return;
    try {
      call.run();
    } catch (UnsatisfiedLinkError e) {
      engineMissing = true;
      log(LOG_WARN, TAG, "the engine's natives are missing (" + e.getMessage() + "): surface only");
    }
  }

  private void deliver(InputScript.Event e) {
    switch (e.kind) {
      case DOWN:
        nativeTouchDown(e.id, e.x, e.y);
        break;
      case MOVE:
        nativeTouchMove(e.id, e.x, e.y);
        break;
      case UP:
        nativeTouchUp(e.id, e.x, e.y);
        break;
      case KEY_DOWN:
      case KEY_UP:
        // Back and menu reach the game through the host's keypad, as on a device.
        if (e.code == KEYCODE_BACK) {
          if (e.kind == InputScript.Kind.KEY_DOWN) nativeBackKey();
        } else if (e.code == KEYCODE_MENU) {
          if (e.kind == InputScript.Kind.KEY_DOWN) nativeMenuKey();
        } else if (listener != null) {
          listener.onKey(e.code, e.kind == InputScript.Kind.KEY_DOWN);
        }
        break;
      case BACK:
        nativeBackKey();
        break;
      case TEXT:
        nativeInsertText(e.text);
        break;
      case PAUSE:
        nativeOnPause();
        break;
      case RESUME:
        if (e.code > 0) awayFor(e.code);
        nativeOnResume();
        break;
    }
  }

  /** A seeded headless run's wall clock moves on by the time spent away; its frames do not. */
  private void awayFor(int seconds) {
    if (wallEpoch == 0) {
      log(LOG_WARN, TAG, "away for " + seconds + " s needs a seeded headless run: the clock stays");
      return;
    }
    wallEpoch += seconds;
    nativeSetWallEpoch(wallEpoch);
  }

  /** The wall clock's start in a seeded headless run, 0 otherwise. */
  private long wallEpoch;

  private static final int KEYCODE_BACK = 4;
  private static final int KEYCODE_MENU = 82;

  /** Frame number to the files it is saved to; the first file is the one the surface writes. */
  private Map<Integer, List<Path>> screenshotPlan() {
    Map<Integer, List<Path>> plan = new LinkedHashMap<>();
    for (RunOptions.Shot s : options.shots())
      plan.computeIfAbsent(s.frame, k -> new ArrayList<>()).add(s.file);
    if (options.screenshot != null && options.frames > 0)
      plan.computeIfAbsent(options.frames, k -> new ArrayList<>()).add(options.screenshot);
    return plan;
  }

  private void requestScreenshot(Path file) {
    try {
      if (file.getParent() != null) Files.createDirectories(file.getParent());
      // Removed first, so its presence afterwards shows that this frame was saved.
      Files.deleteIfExists(file);
    } catch (IOException e) {
      log(LOG_WARN, TAG, "screenshot " + file + ": " + e.getMessage());
    }
    nativeRequestScreenshot(file.toString());
  }

  private void finishScreenshot(List<Path> files) {
    Path first = files.get(0);
    if (!Files.isRegularFile(first)) {
      // Nothing was presented this frame: take what the back buffer holds.
      nativeRequestScreenshot("");
      log(LOG_WARN, TAG, "frame " + frame + " presented nothing; saving the current buffer");
      if (!saveNow(first)) return;
    }
    for (int i = 1; i < files.size(); i++) {
      Path to = files.get(i);
      try {
        if (to.getParent() != null) Files.createDirectories(to.getParent());
        Path tmp = to.resolveSibling(to.getFileName() + ".tmp");
        Files.copy(first, tmp, StandardCopyOption.REPLACE_EXISTING);
        Files.move(tmp, to, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
      } catch (IOException e) {
        log(LOG_WARN, TAG, "could not save " + to + ": " + e.getMessage());
      }
    }
  }

  private static boolean saveNow(Path file) {
    try {
      if (file.getParent() != null) Files.createDirectories(file.getParent());
    } catch (IOException e) {
      log(LOG_WARN, TAG, "screenshot " + file + ": " + e.getMessage());
    }
    boolean saved = nativeSaveScreenshot(file.toString());
    if (!saved) log(LOG_WARN, TAG, "could not save " + file);
    return saved;
  }

  /** Sleeps to keep 60 frames a second; answers the next frame's deadline. */
  private static long pace(long deadline) {
    long now = System.nanoTime();
    if (deadline - now > 0) {
      // parkNanos may return early.
      for (long left = deadline - now; left > 0; left = deadline - System.nanoTime())
        LockSupport.parkNanos(left);
    } else if (now - deadline > 5 * FRAME_NANOS) {
      // Far behind (a debugger stop, a slow load): start afresh rather than racing to catch up.
      deadline = now;
    }
    return deadline + FRAME_NANOS;
  }
}
