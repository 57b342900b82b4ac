#pragma once

#include <QWidget>
#include <functional>

namespace qv::ui {

// Makes a click on `w` (a picture or label standing for a button) run
// `accion`; the filter lives as long as the widget.
void alClic(QWidget *w, std::function<void()> accion);

}  // namespace qv::ui
