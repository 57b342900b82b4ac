#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QDate>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

namespace Ui {
class TfrmRepSopEdoResCobPag;
}
namespace qv::taxes {
class RegresoSoporte;
}

// "SOPORTE DE ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO": the payments of a
// range of months of one year (cheques, debit-card payments and transfers)
// split into expense groups, by applied date under month, bank and payment
// form; the same payments by registration date under month and bank; and
// what was paid per expense account and payment form.  One run fills the
// three grids; the radio group chooses the one shown, printed and exported.
// Opened from the menu or by a tax window's "Soporte del cálculo", which it
// gets back on closing.
class TfrmRepSopEdoResCobPag : public MarcoReporte {
public:
    explicit TfrmRepSopEdoResCobPag(QWidget *parent = nullptr);
    ~TfrmRepSopEdoResCobPag() override;

    std::unique_ptr<Ui::TfrmRepSopEdoResCobPag> ui;

    static constexpr int kFijas = 3;
    static constexpr int kColsSoporte = 23;
    static constexpr int kColsResumenSoporte = 21;
    static constexpr int kColsResumen = 12;

    // Caller key: empty from the menu, "REPORTE IVA", "REPORTE ISR",
    // "REPORTE IETU" or "REPORTE CREDITO SSINFO" from a tax window.
    QString Origen;
    // Who is told of the close when a tax window opened the support.
    qv::taxes::RegresoSoporte *Regreso = nullptr;
    QPointer<QWidget> Llamador;

    int MesIni = 0;
    int MesFin = 0;
    QString Periodo;
    QString TituloReporte;
    QString NombreEmpresa;

    void FormCreate();
    void edtEjercicioExit();
    void edtInicialExit();
    void edtFinalExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void rgpTipoPolizaClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    // One payment registered or applied in the period: its own columns and
    // its amounts split into the expense groups, in the order of the payments
    // listing's columns 3 to 21 (the line total's place unused, the last the
    // sum of its lines' totals).
    struct PagoSoporte {
        qint64 idCheque = 0, banco = 0, numTarjeta = 0, numCheque = 0, totalCheque = 0;
        QString nomBanco, forma, clave, numComp, beneficiario;
        QDate fecha, aplicado;
        std::array<qint64, 19> importes{};
    };
    // The payments of the last read, for the payments listing (by applied
    // date) and its summary (by registration date).
    std::vector<PagoSoporte> Pagos;

    // Reads the payments of the period once; the two listings below lay
    // them out.
    void LeePagos();
    void LlenaSoporte();
    void LlenaResumenSoporte();
    void LlenaResumenAplicacion();

    // The radio group's item (0 payments, 1 their summary, 2 by account).
    int TipoPoliza() const;
    QTableView *GridActivo() const;
    // The sides of a cell of one of the three grids on paper, and the
    // printed report of a grid, drawn with them.
    int BordesImpresion(const QTableView *grid, int columna, int fila) const;
    std::unique_ptr<ReporteRejilla> ReporteImpreso(QTableView *grid);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaGrids();
    // The borders of a cell on screen or, with `impresion`, on paper.
    int BordesTitulos(const QTableView *grid, int columna, int fila, bool impresion) const;
    int BordesListado(const QTableView *grid, int columna, int fila, bool impresion) const;
    int BordesResumen(const QTableView *grid, int columna, int fila, bool impresion) const;
    void LimpiaGrid(QTableView *grid);
};

extern TfrmRepSopEdoResCobPag *frmRepSopEdoResCobPag;
