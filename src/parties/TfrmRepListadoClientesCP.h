#pragma once

#include "platform/sheet/ReporteRejilla.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepListadoClientesCP;
}

// "ANALISIS DEL CATÁLOGO DE CLIENTES": the active customers of one currency
// with their registration date, their latest sale document (invoice,
// remission or receipt) and how long they have been without one, so that
// the catalogue-update pass can spot idle customers.
class TfrmRepListadoClientesCP : public QWidget {
public:
    explicit TfrmRepListadoClientesCP(QWidget *parent = nullptr);
    ~TfrmRepListadoClientesCP() override;

    std::unique_ptr<Ui::TfrmRepListadoClientesCP> ui;

    QString Origen;
    int IDMoneda = 0;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    void FormCreate();
    void btnEjecutarClick();
    void btnSalirClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnXLSClick();
    // The grid as the printed "CATÁLOGO DE CLIENTES".
    std::unique_ptr<ReporteRejilla> Reporte() const;

    // "2 años ", "1 año , 3 meses ", "17 días": the idle time from the date
    // of the latest document to today; each part counted on its own.
    static QString TextoAntiguedad(const QDate &hoy, const QDate &fecha);
};

extern TfrmRepListadoClientesCP *frmRepListadoClientesCP;
