#include "freight/VentanaCatalogo.h"

#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/EnterKey.h"

#include <QPushButton>
#include <QShortcut>

namespace qv::freight {

VentanaCatalogo::VentanaCatalogo(QWidget *parent) : QWidget(parent, Qt::Dialog) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void VentanaCatalogo::montaCatalogo(QTableView *vista, const QList<ListaCatalogo::Columna> &columnas,
                                    QPushButton *guardar, QPushButton *limpiar, QPushButton *salir) {
    lista_ = std::make_unique<ListaCatalogo>(vista, columnas);
    guardar_ = guardar;
    connect(guardar, &QPushButton::clicked, this, qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(limpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(salir, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    qv::ui::enterClicks(guardar);
}

void VentanaCatalogo::modoModificar(bool modificar) {
    if (guardar_) guardar_->setText(modificar ? QStringLiteral("&Modificar") : QStringLiteral("&Guardar"));
}

void VentanaCatalogo::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

}  // namespace qv::freight
