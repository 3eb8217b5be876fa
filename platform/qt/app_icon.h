// The application icon, drawn with Qt's painter alone (no windowing), so that the
// build can render it to files as well.
#pragma once

class QPainter;

// Paints the icon into the square (0, 0, size, size) of `painter`'s device, on a
// transparent ground. Small sizes (below 32) get larger colour wells.
void PaintAppIcon(QPainter* painter, int size);
