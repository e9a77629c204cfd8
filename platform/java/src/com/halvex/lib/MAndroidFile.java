package com.halvex.lib;

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;

/**
 * A file inside the package: an open descriptor and where the file's bytes lie in it. The native
 * side reads the three fields and duplicates the descriptor; this object keeps the original open
 * until it is closed or collected.
 */
public final class MAndroidFile {
  public FileDescriptor fd;
  public long nStartOffset;
  public long nLength;

  private final FileInputStream stream;

  public MAndroidFile(FileInputStream stream, long startOffset, long length) throws IOException {
    this.stream = stream;
    this.fd = stream.getFD();
    this.nStartOffset = startOffset;
    this.nLength = length;
  }

  public void close() throws IOException {
    stream.close();
  }
}
