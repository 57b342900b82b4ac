#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <array>
#include <memory>

namespace Ui {
class TfrmRepSopIVACobPag;
}
namespace qv::taxes {
class RegresoSoporte;
}
namespace qv::db {
class MemTable;
class Query;
}  // namespace qv::db
class Tconta;
class QTableView;

// "SOPORTE DE IVA COBRADO Y PAGADO": the IVA collected and paid in a range
// of months, document by document, on the bank statement's dates (first
// tab) and on those of the collections and cheques (second tab), each
// grouped by month, bank account and payment kind with its subtotals and
// totals; below the cheque listings the post-dated cheques of the months
// applied outside them, apart from the listing's totals.
class TfrmRepSopIVACobPag : public MarcoReporte {
public:
    explicit TfrmRepSopIVACobPag(QWidget *parent = nullptr);
    ~TfrmRepSopIVACobPag() override;

    std::unique_ptr<Ui::TfrmRepSopIVACobPag> ui;

    static constexpr int kFijas = 3;

    // The caller's key ("REPORTE IVA", …; empty from the menu) and, for the
    // keys that bring their window back, the hand-back it is given to.
    QString Origen;
    qv::taxes::RegresoSoporte *Regreso = nullptr;
    int MesIni = 0;
    int MesFin = 0;
    QString Periodo;
    QString NombreEmpresa;

    void FormCreate();
    void edtEjercicioKeyPress();
    void edtMesIniKeyPress();
    void edtMesFinKeyPress();
    void btnEjecutarClick();
    void rgpTipoPolizaClick();
    void chkEdoCtaClick();
    void chkCHRegClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void LlenaIVACobradoEdoCta();
    void LlenaIVACobradoCHGira();
    void LlenaIVAPagadoEdoCta();
    void LlenaIVAPagadoCHGira();
    void LlenaIVAPagadoCHGiraReg();
    void AgregaChequesPosfechados(QTableView *grid);

    // The listings a run fills.  Each one's read (its query or procedure
    // for the period of the last run) stands apart from its layout into its
    // grid, so the layout can be given rows already read: LeeListado reads
    // what the run reads, LlenaListado lays it out as the run does (the
    // post-dated cheques after the cheque listing the choice shows).
    enum class Listado { CobradoEdoCta, CobradoCheque, PagadoEdoCta, PagadoAplicado, PagadoRegistro, Posfechados };
    qv::db::MemTable LeeListado(Listado listado);
    void LlenaListado(Listado listado, qv::db::MemTable &filas);

    // The grid preview, print and export work on.
    QTableView *GridSalida() const;
    // The output grid on paper, with its title lines and framed title rows.
    std::unique_ptr<ReporteRejilla> ReporteImpreso();
    // The sides of a cell of any of the five grids, on screen and on paper.
    static int BordesTitulosSopIVA(int columna, int fila);
    bool ConPosfechados() const;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Pagado { EdoCta, Aplicado, Registro, Posfechados };
    void PreparaGrids();
    // Colours the title rows of the five grids for an export, or clears them.
    void PintaTitulosSopIVA(bool pintar);
    template <class Fuente>
    void LlenaCobrado(QTableView *grid, Fuente &fuente, bool edoCta);
    void LlenaPagado(QTableView *grid, Pagado tipo);
    template <class Fuente>
    void LlenaPagado(QTableView *grid, Pagado tipo, Fuente &fuente);
    qv::db::Query &ConsultaPagado(Pagado tipo);
    Tconta &Conta();

    std::array<QString, 13> meses_;
    std::unique_ptr<Tconta> conta_;
};

extern TfrmRepSopIVACobPag *frmRepSopIVACobPag;
