package com.halvex.hosttest;

/** Java-side checks for the JNI helper tests. */
public final class JniProbe {
  private static Thread remembered;

  public JniProbe() {}

  public int answer() {
    return 42;
  }

  /** The code points of a string as "41 1f600", to see what the native side built. */
  public static String describe(String s) {
    StringBuilder b = new StringBuilder();
    s.codePoints().forEach(cp -> {
      if (b.length() > 0) b.append(' ');
      b.append(Integer.toHexString(cp));
    });
    return b.toString();
  }

  /** A string from UTF-16 code units, lone surrogates included. */
  public static String fromUnits(int[] units) {
    char[] c = new char[units.length];
    for (int i = 0; i < units.length; ++i) c[i] = (char) units[i];
    return new String(c);
  }

  public static void rememberCurrentThread() {
    remembered = Thread.currentThread();
  }

  public static boolean rememberedThreadAlive() {
    return remembered != null && remembered.isAlive();
  }

  public static void fail() {
    throw new IllegalStateException("asked to fail");
  }
}
