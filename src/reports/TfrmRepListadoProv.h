#pragma once

#include "platform/sheet/ReporteRejilla.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepListadoProv;
}

// "LISTADO DE PROVEEDORES": the supplier catalogue of the firm, every
// supplier or those of one type, grouped by type and by currency, one row per
// supplier with its number, name, person type, RFC, address and telephones.
// The supplier master opens it from "Imprimir catálogo" and shows again when
// it closes.  It only reads.
class TfrmRepListadoProv : public QWidget {
public:
    explicit TfrmRepListadoProv(QWidget *parent = nullptr);
    ~TfrmRepListadoProv() override;

    std::unique_ptr<Ui::TfrmRepListadoProv> ui;

    // "Bienes", "Servicios" or "Todos"; set by the opener, then follows the combo.
    QString TipoProveedor;
    bool EsRezeve = false;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    void btnEjecutarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnXLSClick();
    // The grid as printed, under the list's title lines.
    std::unique_ptr<ReporteRejilla> Reporte() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString Titulo() const;
};

extern TfrmRepListadoProv *frmRepListadoProv;
