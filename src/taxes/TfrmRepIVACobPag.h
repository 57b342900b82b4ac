#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"
#include "taxes/SoporteCalculo.h"

#include <memory>

namespace Ui {
class TfrmRepIVACobPag;
}
namespace qv::db {
class StoredProc;
}

// "CÁLCULO DEL (I.V.A.)": the monthly IVA on the cash basis of one year in
// three variants (by bank statement, without post-dated cheques, by cheque
// registration), the payable recomputed with the credit carried through the
// months, and the year's IVA credit stored as the year balance "IVA".
class TfrmRepIVACobPag : public MarcoReporte, public qv::taxes::RegresoSoporte {
public:
    explicit TfrmRepIVACobPag(QWidget *parent = nullptr);
    ~TfrmRepIVACobPag() override;

    std::unique_ptr<Ui::TfrmRepIVACobPag> ui;

    // Rows of the month grids.
    enum Fila {
        kFilaSaldoAnt = 2,
        kFilaMeses = 3,
        kFilaIngresos16 = 4,
        kFilaIngresos8 = 6,
        kFilaIngresos0 = 7,
        kFilaIngresosExentos = 8,
        kFilaTotalIngresos = 9,
        kFilaCausado16 = 10,
        kFilaCausado10 = 11,
        kFilaCausado8 = 12,
        kFilaCausado = 13,
        kFilaRetClientes = 14,
        kFilaRetProveedores = 15,
        kFilaPagados0 = 18,
        kFilaPagadosExentos = 19,
        kFilaPrestamos = 20,
        kFilaIVAPagado = 26,
        kFilaPropor5 = 27,
        kFilaPropor5B = 28,
        kFilaRecuperado = 29,
        kFilaACargo = 30,
        kFilaAFavor = 31,
        kFilaAplicado = 32,
        kFilaPagos = 33,
        kFilaCantidad = 34,
        kFilas = 35
    };
    static constexpr int kColAcumulado = 13;

    QString NombreEmpresa;
    int UltimoMes = 0;
    qv::Currency SaldoEjAnterior;
    qv::Currency SaldoRemanente;
    qv::Currency SaldoAplicado;
    qv::Currency SaldoPorAplicar;
    // The year whose remaining credit the last "Recalcular" computed (0:
    // none yet): "Ejecutar" stores the year's balance only for it, never a
    // zero no recalculation produced.
    int EjercicioRemanente = 0;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void edtSaldoEjAntExit();
    void btnRecalcularClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // "Soporte del cálculo": the support of the active tab's basis.
    void btnSoporteClick();
    void regresaDeSoporte(const QString &origen) override;

    void PreparaGrids();
    void LlenaCalculoIVA(QTableView *grid, bool esEdoCta);
    void LlenaCalculoIVAFechaReg(QTableView *grid, bool esEdoCta);
    void RecalculaSaldos(QTableView *grid);

protected:
    void FormShow() override;

private:
    // The year of one basis by its procedure, then its grid laid out from the
    // rows (a database error leaves the grid as it was).
    std::unique_ptr<qv::db::StoredProc> Calcula(const QString &procedimiento, bool esEdoCta);
    void Llena(QTableView *grid, qv::db::StoredProc &sp, int filaProporcion);
    void OcultaMeses(QTableView *grid);
    void GuardaSaldos(bool conRemanente);
    void AcumulaFila(QTableView *grid, int fila);
    void AcumulaProporcion(QTableView *grid, int fila);
    QTableView *GridActivo() const;
    QString TituloDe(const QTableView *grid, bool conEjercicio) const;
    QList<QTableView *> Grids() const;
};

extern TfrmRepIVACobPag *frmRepIVACobPag;
