package com.halvex.lib;

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;

/** The test's stand-in for the package file handle: the fields the native side reads. */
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
