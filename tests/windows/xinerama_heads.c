/* A stand-in for libXinerama.so.1 that the Windows checks put first on LD_LIBRARY_PATH: Wine takes
 * its monitors from Xinerama when told not to use XRandR, and Xvfb has one head only. The heads
 * are read at every query from the file that XINERAMA_HEADS_FILE names: one line of "WxH+X+Y"
 * separated by spaces, the first one Wine's primary, so a check can change them during a run.
 * Without heads the extension is absent and Wine sees the whole screen as one monitor.
 * Self-contained: the declarations below are all of Xinerama that Wine calls. */
#include <stdio.h>
#include <stdlib.h>

typedef struct {
  int screen_number;
  short x_org;
  short y_org;
  short width;
  short height;
} XineramaScreenInfo;

/* Reads the heads file into heads (at most max); returns how many were read. */
static int read_heads(XineramaScreenInfo* heads, int max) {
  char line[512] = "";
  const char* path = getenv("XINERAMA_HEADS_FILE");
  FILE* file = path != NULL ? fopen(path, "r") : NULL;
  if (file != NULL) {
    if (fgets(line, sizeof line, file) == NULL) {
      line[0] = '\0';
    }
    fclose(file);
  }
  const char* text = line;
  int count = 0;
  int used = 0;
  int width, height, x, y;
  while (count < max && sscanf(text, " %dx%d%d%d%n", &width, &height, &x, &y, &used) == 4) {
    heads[count].screen_number = count;
    heads[count].x_org = (short)x;
    heads[count].y_org = (short)y;
    heads[count].width = (short)width;
    heads[count].height = (short)height;
    ++count;
    text += used;
  }
  return count;
}

int XineramaQueryExtension(void* display, int* event_base, int* error_base) {
  XineramaScreenInfo heads[16];
  (void)display;
  *event_base = 0;
  *error_base = 0;
  return read_heads(heads, 16) > 0;
}

int XineramaIsActive(void* display) {
  int event_base, error_base;
  return XineramaQueryExtension(display, &event_base, &error_base);
}

/* The caller frees the array with XFree, which is free(). */
XineramaScreenInfo* XineramaQueryScreens(void* display, int* number) {
  XineramaScreenInfo heads[16];
  XineramaScreenInfo* copy;
  (void)display;
  *number = read_heads(heads, 16);
  if (*number == 0 || (copy = malloc(sizeof heads[0] * (size_t)*number)) == NULL) {
    *number = 0;
    return NULL;
  }
  for (int i = 0; i < *number; ++i) {
    copy[i] = heads[i];
  }
  return copy;
}
