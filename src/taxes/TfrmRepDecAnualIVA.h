#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <array>
#include <memory>

namespace Ui {
class TfrmRepDecAnualIVA;
}

// "DETERMINACIÓN DEL IMPUESTO AL VALOR AGREGADO": the IVA of the annual
// return month by month, from the creditable IVA of the ledger and the
// collected income by rate, with the previous year's credit carried.  Reads
// only.
class TfrmRepDecAnualIVA : public MarcoReporte {
public:
    explicit TfrmRepDecAnualIVA(QWidget *parent = nullptr);
    ~TfrmRepDecAnualIVA() override;

    std::unique_ptr<Ui::TfrmRepDecAnualIVA> ui;

    static constexpr int kFilas = 54;
    // Rows the computation reads back.
    static constexpr int kFilaSumaGravados = 38, kFilaExentos = 39, kFilaCausado = 41;
    qv::Currency PorcentajeIVA;
    int IDCtaIVARecuperado = 0;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void LlenaIVARecuperado(int idCuenta, int fila);
    void LlenaValorActos();

    // The IVA withholdings of each month (index 1..12) as the monthly
    // computation has them on the cheque-issued basis: what the customers
    // withheld from the company, what it withheld from its suppliers, and
    // the part of the latter creditable in the month (the month before's).
    struct Retenciones {
        std::array<qint64, 13> clientes{}, proveedores{}, acreditables{};
    };
    Retenciones LeeRetenciones() const;

protected:
    void FormShow() override;

private:
    qint64 Valor(int col, int fila) const;
    void Pon(int col, int fila, qint64 importe);
    QString Titulo() const;
};

extern TfrmRepDecAnualIVA *frmRepDecAnualIVA;
