// Screen state: window framebuffer, text cursor, images and key queue.
#include "platform/screen.h"

#include <deque>

#include "platform/window_backend.h"

namespace {

// All window state, held in one instance; closeWindow resets every field to these defaults.
struct Screen {
  bool open = false;
  bool changed = false;  // drawn on since it was last shown
  Surface window;
  // Count of whole text cells that fit: a height of 26 with 8-pixel cells gives 3 rows, and the 2
  // pixel rows left below the grid never scroll.
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t row = 1;  // may be rows + 1: the next output scrolls first
  int32_t column = 1;
  uint32_t textColour = COLOUR_WHITE;
  std::deque<std::string> keys;
};

Screen screen;

bool usableSize(int32_t width, int32_t height) {
  return width >= 1 && height >= 1 && width <= SURFACE_SIDE_LIMIT && height <= SURFACE_SIDE_LIMIT;
}

// The surface a drawing call means, or nullptr when nothing may be drawn.
Surface* resolve(Surface* target) {
  // Without a window even an image target is refused. Only a window target marks the screen
  // changed, so drawing on images alone never causes a present.
  if (!screen.open) return nullptr;
  if (target != nullptr) return target;
  screen.changed = true;
  return &screen.window;
}

void showIfChanged() {
  // A true result from the backend forces a present even when nothing was drawn.
  if (backendPumpEvents()) screen.changed = true;
  if (screen.changed) {
    backendPresent(screen.window);
    screen.changed = false;
  }
}

void scrollIfBelowGrid() {
  if (screen.row <= screen.rows) return;
  // Only the grid's rows times cell-height pixel rows move, so pixels below the grid stay put; the
  // cursor lands on the last row.
  surfaceScrollUp(screen.window, TEXT_CELL_PIXELS, screen.rows * TEXT_CELL_PIXELS);
  screen.row = screen.rows;
}

void newLine() {
  // Scrolling first keeps row at most rows + 1: from row 4 of a 3-row grid, the scroll brings it
  // to 3 and the break to 4 again.
  scrollIfBelowGrid();
  screen.row += 1;
  screen.column = 1;
}

}  // namespace

bool openWindow(int32_t width, int32_t height, int32_t depth, int32_t pages) {
  (void)depth;
  (void)pages;
  // Closing first means a second open replaces the first window, and a failed open leaves none.
  closeWindow();
  if (!usableSize(width, height) || !backendOpenWindow(width, height)) return false;
  screen.open = true;
  screen.changed = true;
  initSurface(screen.window, width, height, COLOUR_BLACK);
  // Integer division: 20 by 17 pixels with 8-pixel cells gives 2 rows of 2 columns.
  screen.rows = height / TEXT_CELL_PIXELS;
  screen.columns = width / TEXT_CELL_PIXELS;
  screen.row = 1;
  screen.column = 1;
  screen.textColour = COLOUR_WHITE;
  screen.keys.clear();
  return true;
}

bool windowIsOpen() {
  return screen.open;
}

void closeWindow() {
  if (!screen.open) return;
  backendCloseWindow();
  // Resetting the whole struct also empties the framebuffer and the key queue, so windowSize then
  // reports 0 by 0.
  screen = Screen{};
}

const Surface& windowSurface() {
  return screen.window;
}

SurfaceSize windowSize() {
  return {screen.window.width, screen.window.height};
}

Surface* createImage(int32_t width, int32_t height, uint32_t fill) {
  if (!screen.open || !usableSize(width, height)) return nullptr;
  Surface* image = new Surface;
  initSurface(*image, width, height, fill);
  return image;
}

void destroyImage(Surface* image) {
  delete image;
}

SurfaceSize imageSize(const Surface* image) {
  if (image == nullptr) return {};
  return {image->width, image->height};
}

void drawLine(Surface* target, float x1, float y1, float x2, float y2, uint32_t colour) {
  if (Surface* s = resolve(target)) surfaceDrawLine(*s, x1, y1, x2, y2, colour);
}

void fillBox(Surface* target, float x1, float y1, float x2, float y2, uint32_t colour) {
  if (Surface* s = resolve(target)) surfaceFillBox(*s, x1, y1, x2, y2, colour);
}

void setPixel(Surface* target, float x, float y, uint32_t colour) {
  if (Surface* s = resolve(target)) surfaceSetPixel(*s, x, y, colour);
}

void drawText(Surface* target, float x, float y, std::string_view text, uint32_t colour) {
  if (Surface* s = resolve(target)) surfaceDrawText(*s, x, y, text, colour);
}

void blitImage(const Surface* image, float x, float y, int32_t mode) {
  if (image == nullptr) return;
  // Blitting always targets the window; a null image draws nothing.
  if (Surface* s = resolve(nullptr)) surfaceBlit(*s, *image, x, y, mode);
}

void setCursor(int32_t row, int32_t column) {
  if (!screen.open) return;
  // Row rows + 1 is refused here; only output can leave the cursor below the grid.
  if (row < 1 || row > screen.rows || column < 1 || column > screen.columns) return;
  screen.row = row;
  screen.column = column;
}

void setTextColour(uint32_t colour) {
  // Allowed without a window, but openWindow resets the colour to white.
  screen.textColour = colour;
}

int32_t cursorRow() {
  return screen.row;
}

int32_t cursorColumn() {
  return screen.column;
}

void windowPrintText(std::string_view text, bool lineBreak) {
  // A window narrower or lower than one cell has no grid to write on.
  if (!screen.open || screen.rows == 0 || screen.columns == 0) return;
  screen.changed = true;
  for (char c : text) {
    if (c == '\r') {
      screen.column = 1;
      continue;
    }
    if (c == '\n') {
      newLine();
      continue;
    }
    // Scrolling happens before painting, not after the cursor moves: the last cell of a 3-row grid
    // leaves the cursor at row 4, column 1, and only the next byte scrolls.
    scrollIfBelowGrid();
    surfacePaintCell(screen.window, (screen.column - 1) * TEXT_CELL_PIXELS,
                     (screen.row - 1) * TEXT_CELL_PIXELS, static_cast<unsigned char>(c),
                     screen.textColour);
    screen.column += 1;
    // Wrapping moves to the next row without scrolling; that waits for the next byte.
    if (screen.column > screen.columns) {
      screen.column = 1;
      screen.row += 1;
    }
  }
  if (lineBreak) newLine();
}

std::string pollKey() {
  if (!screen.open) return "";
  // Pending drawing is shown and backend events pumped, which may queue keys, before the queue is
  // read.
  showIfChanged();
  if (screen.keys.empty()) return "";
  std::string key = std::move(screen.keys.front());
  screen.keys.pop_front();
  return key;
}

void pauseMs(int32_t milliseconds) {
  // Without a window nothing is shown, but the pause still happens.
  if (screen.open) showIfChanged();
  backendPause(milliseconds);
}

void queueKey(std::string_view key) {
  // Works with or without a window; openWindow empties the queue. With 15 keys queued, the 16th
  // drops the oldest.
  if (static_cast<int32_t>(screen.keys.size()) == KEY_QUEUE_CAPACITY) screen.keys.pop_front();
  screen.keys.emplace_back(key);
}

void queueExtendedKey(char code) {
  const char pair[2] = {static_cast<char>(255), code};
  queueKey(std::string_view(pair, 2));
}

int32_t queuedKeyCount() {
  return static_cast<int32_t>(screen.keys.size());
}
