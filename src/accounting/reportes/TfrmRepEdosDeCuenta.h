#pragma once

#include "accounting/reportes/EstadoCuentaSoporte.h"
#include "accounting/reportes/MarcoReporte.h"

#include <QDate>
#include <QList>
#include <memory>

namespace Ui {
class TfrmRepEdosDeCuenta;
}
class QStandardItem;
class QStandardItemModel;
class QTableView;

// "SOPORTE DE ESTADOS DE CUENTA": the user ticks accounts of the fiscal
// chart in a tree and, per ticked major account whose name is a statement
// family, gets the two-sided statement of its ticked subaccounts in the
// family's tab, up to a day or for a range of months.
class TfrmRepEdosDeCuenta : public MarcoReporte {
public:
    explicit TfrmRepEdosDeCuenta(QWidget *parent = nullptr);
    ~TfrmRepEdosDeCuenta() override;

    std::unique_ptr<Ui::TfrmRepEdosDeCuenta> ui;

    QString TipoPeriodo;
    QDate FechaCorte;
    int MesInicial = 0;
    int MesFinal = 0;
    QString TextoPeriodo;
    QString NombreEmpresa;
    QList<int> FilasCorte;

    // The tree of the chart (levels 0 title, 1 major, 2 subaccount).
    QStandardItemModel *Arbol = nullptr;
    // A statement tab: its grid's layout and the names its output takes.
    struct Pestana;
    // The grid of a family ("grdDeudoresEmp"), nullptr for none.
    QTableView *Rejilla(const QString &nombre) const;

    void FormCreate();
    void LimpiaPantalla();
    void LlenaArbolCuentas();
    void CambiaMarcaNodo(QStandardItem *nodo);
    void rgpTipoPeriodoClick();
    void edtFechaExit();
    void chkSelectTodosClick();
    void btnEjecutarClick();
    void ArmaEstadoCuenta(const QString &nombreMayor, const QStringList &subcuentas, int idMayor);
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

protected:
    void FormShow() override;

private:
    const Pestana *PestanaActiva() const;
    QList<QTableView *> rejillas_;
};

extern TfrmRepEdosDeCuenta *frmRepEdosDeCuenta;
