package com.halvex.host;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Set;

/** The desktop run options: our tooling around the activity, not game features. */
public final class RunOptions {
  public static final int DEFAULT_WIDTH = 1920;
  public static final int DEFAULT_HEIGHT = 1080;
  /** Where a seeded headless run's wall clock starts: 2026-01-01T00:00:00Z. */
  public static final long DEFAULT_EPOCH = 1767225600L;
  private static final int MAX_SIDE = 16384;

  /** One --screenshot-at request. */
  public static final class Shot {
    public final int frame;
    public final Path file;

    Shot(int frame, Path file) {
      this.frame = frame;
      this.file = file;
    }
  }

  public boolean headless;
  /** Frames to run; -1 runs until the window closes or the game ends. */
  public int frames = -1;
  public Path appData;
  public int width = DEFAULT_WIDTH;
  public int height = DEFAULT_HEIGHT;
  public Path screenshot;
  public final List<Shot> screenshotsAt = new ArrayList<>();
  public Path input;
  public Long seed;
  /** The level a first launch goes into; null keeps level 1. */
  public Integer level;
  /** Tutorials on: a fresh profile shows the levels' tutorial steps. */
  public boolean tutorials;
  /** Developer mode on: the game keeps its save file as plain text, among others. */
  public boolean developerMode;
  public Path assets;
  public Path obb;
  public Path log;
  /** The simulated device's id (behind the advertising and vendor ids); null keeps its own. */
  public String deviceId;
  /** The Unix seconds a seeded headless run's wall clock starts from. */
  public long epoch = DEFAULT_EPOCH;
  /** The CA certificates TLS peers are checked against instead of the system's. */
  public Path caFile;
  public boolean help;

  private static final Set<String> VALUE_OPTIONS =
      Set.of(
          "--frames", "--app-data", "--size", "--screenshot", "--screenshot-at", "--input",
          "--seed", "--level", "--assets", "--obb", "--log", "--device-id", "--epoch",
          "--ca-file");

  public static final String USAGE =
      "usage: HalvexActivity [options]\n"
          + "  --assets DIR           the package's asset folder\n"
          + "  --obb FILE             the expansion archive\n"
          + "  --app-data DIR         the game's writable folder\n"
          + "  --headless             no window (also when DISPLAY is unset)\n"
          + "  --frames N             stop after N frames\n"
          + "  --size WxH             surface size (default 1920x1080)\n"
          + "  --screenshot FILE      save the last frame as PNG\n"
          + "  --screenshot-at N=FILE save frame N as PNG (repeatable)\n"
          + "  --input FILE           replay input, one event a line\n"
          + "  --seed S               seed every generator the game makes\n"
          + "  --level N              the level a first launch goes into (default 1)\n"
          + "  --tutorials            show the levels' tutorial steps\n"
          + "  --developer-mode       developer mode on (plain save file)\n"
          + "  --log FILE             also append the log to FILE\n"
          + "  --device-id ID         the simulated device's id (16 hex digits)\n"
          + "  --epoch S              a seeded headless run's clock starts at Unix time S\n"
          + "  --ca-file FILE         trust these CA certificates (PEM) for TLS\n";

  /** Parses the command line; throws IllegalArgumentException with a readable message. */
  public static RunOptions parse(String[] args) {
    RunOptions o = new RunOptions();
    for (int i = 0; i < args.length; i++) {
      String arg = args[i];
      String name = arg;
      String value = null;
      int eq = arg.indexOf('=');
      if (arg.startsWith("--") && eq > 0) {
        name = arg.substring(0, eq);
        value = arg.substring(eq + 1);
      }
      switch (name) {
        case "--headless":
        case "--tutorials":
        case "--developer-mode":
        case "--help":
        case "-h":
          if (value != null) throw new IllegalArgumentException(name + " takes no value");
          if (name.equals("--headless")) o.headless = true;
          else if (name.equals("--tutorials")) o.tutorials = true;
          else if (name.equals("--developer-mode")) o.developerMode = true;
          else o.help = true;
          continue;
        default:
          break;
      }
      if (!VALUE_OPTIONS.contains(name))
        throw new IllegalArgumentException("unknown option " + arg);
      if (value == null) {
        if (i + 1 >= args.length) throw new IllegalArgumentException(name + " needs a value");
        value = args[++i];
      }
      switch (name) {
        case "--frames":
          o.frames = parseInt(name, value, 0, Integer.MAX_VALUE);
          break;
        case "--app-data":
          o.appData = path(name, value);
          break;
        case "--size":
          parseSize(o, value);
          break;
        case "--screenshot":
          o.screenshot = path(name, value);
          break;
        case "--screenshot-at": {
          int at = value.indexOf('=');
          if (at <= 0 || at == value.length() - 1)
            throw new IllegalArgumentException("--screenshot-at wants N=FILE, got '" + value + "'");
          int frame = parseInt(name, value.substring(0, at), 1, Integer.MAX_VALUE);
          o.screenshotsAt.add(new Shot(frame, path(name, value.substring(at + 1))));
          break;
        }
        case "--input":
          o.input = path(name, value);
          break;
        case "--seed":
          try {
            o.seed = Long.parseLong(value.trim());
          } catch (NumberFormatException e) {
            throw new IllegalArgumentException("--seed wants an integer, got '" + value + "'");
          }
          break;
        case "--level":
          o.level = parseInt(name, value, 1, Integer.MAX_VALUE);
          break;
        case "--assets":
          o.assets = path(name, value);
          break;
        case "--obb":
          o.obb = path(name, value);
          break;
        case "--log":
          o.log = path(name, value);
          break;
        case "--ca-file":
          o.caFile = path(name, value);
          break;
        case "--device-id":
          if (!value.matches("[0-9a-f]{16}"))
            throw new IllegalArgumentException("--device-id wants 16 hex digits, got '" + value + "'");
          o.deviceId = value;
          break;
        case "--epoch":
          try {
            o.epoch = Long.parseLong(value.trim());
          } catch (NumberFormatException e) {
            o.epoch = -1;
          }
          if (o.epoch <= 0)
            throw new IllegalArgumentException("--epoch wants Unix seconds, got '" + value + "'");
          break;
        default:
          throw new IllegalStateException(name);
      }
    }
    return o;
  }

  /** Screenshot requests in the order they were given. */
  public List<Shot> shots() {
    return Collections.unmodifiableList(screenshotsAt);
  }

  private static Path path(String name, String value) {
    if (value.isEmpty()) throw new IllegalArgumentException(name + " needs a path");
    return Paths.get(value).toAbsolutePath().normalize();
  }

  private static int parseInt(String name, String value, int min, int max) {
    long n;
    try {
      n = Long.parseLong(value.trim());
    } catch (NumberFormatException e) {
      throw new IllegalArgumentException(name + " wants a whole number, got '" + value + "'");
    }
    if (n < min || n > max)
      throw new IllegalArgumentException(name + " must be at least " + min + ", got " + value);
    return (int) n;
  }

  private static void parseSize(RunOptions o, String value) {
    String[] parts = value.toLowerCase().split("x", -1);
    if (parts.length != 2)
      throw new IllegalArgumentException("--size wants WxH, got '" + value + "'");
    o.width = parseSide(parts[0], value);
    o.height = parseSide(parts[1], value);
  }

  private static int parseSide(String side, String value) {
    try {
      int n = Integer.parseInt(side.trim());
      if (n >= 1 && n <= MAX_SIDE) return n;
    } catch (NumberFormatException e) {
      // reported below
    }
    throw new IllegalArgumentException(
        "--size wants WxH with sides from 1 to " + MAX_SIDE + ", got '" + value + "'");
  }
}
