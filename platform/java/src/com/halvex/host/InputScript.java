package com.halvex.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Replayed input, one event a line: "N tap X Y", "N down ID X Y", "N move ID X Y", "N up ID X Y",
 * "N key CODE", "N back", and for our own tests "N text WORDS", "N pause", "N resume" and
 * "N resume SECONDS" (back after that long away). N is the frame (counted from 1) before whose tick
 * the event is delivered; coordinates are surface pixels.
 * Blank lines and lines starting with '#' are skipped.
 */
public final class InputScript {
  public enum Kind {
    DOWN,
    MOVE,
    UP,
    KEY_DOWN,
    KEY_UP,
    BACK,
    TEXT,
    PAUSE,
    RESUME
  }

  /** The pointer id a tap uses. */
  public static final int TAP_ID = 0;

  public static final class Event {
    public final int frame;
    public final Kind kind;
    public final int id;
    public final float x;
    public final float y;
    public final int code;
    public final String text;

    Event(int frame, Kind kind, int id, float x, float y, int code, String text) {
      this.frame = frame;
      this.kind = kind;
      this.id = id;
      this.x = x;
      this.y = y;
      this.code = code;
      this.text = text;
    }
  }

  /** Thrown for a line that is not an event. */
  public static final class ParseException extends Exception {
    private static final long serialVersionUID = 1L;
    public final int line;

    ParseException(int line, String message) {
      super("line " + line + ": " + message);
      this.line = line;
    }
  }

  private final List<Event> events;
  private int next;

  private InputScript(List<Event> events) {
    this.events = events;
  }

  public static InputScript empty() {
    return new InputScript(new ArrayList<>());
  }

  public static InputScript read(Path file) throws IOException, ParseException {
    return parse(Files.readAllLines(file, StandardCharsets.UTF_8));
  }

  public static InputScript parse(List<String> lines) throws ParseException {
    List<Event> out = new ArrayList<>();
    int lineNo = 0;
    for (String raw : lines) {
      lineNo++;
      String line = raw.strip();
      if (line.isEmpty() || line.startsWith("#")) continue;
      String[] w = line.split("\\s+");
      int frame = intField(lineNo, w[0], "frame", 1);
      if (w.length < 2) throw new ParseException(lineNo, "missing event after the frame");
      String verb = w[1];
      switch (verb) {
        case "tap":
          want(lineNo, w, 4, "N tap X Y");
          float tx = coord(lineNo, w[2]);
          float ty = coord(lineNo, w[3]);
          out.add(new Event(frame, Kind.DOWN, TAP_ID, tx, ty, 0, null));
          out.add(new Event(frame + 1, Kind.UP, TAP_ID, tx, ty, 0, null));
          break;
        case "down":
        case "move":
        case "up": {
          want(lineNo, w, 5, "N " + verb + " ID X Y");
          int id = intField(lineNo, w[2], "pointer id", 0);
          Kind k = verb.equals("down") ? Kind.DOWN : verb.equals("move") ? Kind.MOVE : Kind.UP;
          out.add(new Event(frame, k, id, coord(lineNo, w[3]), coord(lineNo, w[4]), 0, null));
          break;
        }
        case "key": {
          want(lineNo, w, 3, "N key CODE");
          int code = intField(lineNo, w[2], "key code", 0);
          out.add(new Event(frame, Kind.KEY_DOWN, 0, 0, 0, code, null));
          out.add(new Event(frame + 1, Kind.KEY_UP, 0, 0, 0, code, null));
          break;
        }
        case "back":
          want(lineNo, w, 2, "N back");
          out.add(new Event(frame, Kind.BACK, 0, 0, 0, 0, null));
          break;
        case "text": {
          if (w.length < 3) throw new ParseException(lineNo, "expected 'N text WORDS'");
          // The text is the rest of the line after the verb, as written.
          int at = line.indexOf("text") + 4;
          out.add(new Event(frame, Kind.TEXT, 0, 0, 0, 0, line.substring(at).strip()));
          break;
        }
        case "pause":
          want(lineNo, w, 2, "N pause");
          out.add(new Event(frame, Kind.PAUSE, 0, 0, 0, 0, null));
          break;
        case "resume": {
          // The seconds spent away ride in the code field.
          if (w.length != 2 && w.length != 3)
            throw new ParseException(lineNo, "expected 'N resume' or 'N resume SECONDS'");
          int away = w.length == 3 ? intField(lineNo, w[2], "seconds away", 0) : 0;
          out.add(new Event(frame, Kind.RESUME, 0, 0, 0, away, null));
          break;
        }
        default:
          throw new ParseException(lineNo, "unknown event '" + verb + "'");
      }
    }
    // Stable: events of one frame keep the file's order, and the release of a tap or key
    // comes before what the file lists later for the next frame.
    out.sort((a, b) -> Integer.compare(a.frame, b.frame));
    return new InputScript(out);
  }

  /** The events due at this frame (and any left over from earlier frames), in order. */
  public List<Event> take(int frame) {
    List<Event> due = new ArrayList<>();
    while (next < events.size() && events.get(next).frame <= frame) due.add(events.get(next++));
    return due;
  }

  private static void want(int lineNo, String[] w, int count, String form) throws ParseException {
    if (w.length != count) throw new ParseException(lineNo, "expected '" + form + "'");
  }

  private static int intField(int lineNo, String s, String what, int min) throws ParseException {
    try {
      int n = Integer.parseInt(s);
      if (n >= min) return n;
    } catch (NumberFormatException e) {
      // reported below
    }
    throw new ParseException(
        lineNo, what + " must be a whole number of at least " + min + ", got '" + s + "'");
  }

  private static float coord(int lineNo, String s) throws ParseException {
    try {
      float f = Float.parseFloat(s);
      if (Float.isFinite(f)) return f;
    } catch (NumberFormatException e) {
      // reported below
    }
    throw new ParseException(lineNo, "coordinate must be a number, got '" + s + "'");
  }
}
