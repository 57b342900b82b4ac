#pragma once

#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "treasury/GuardadoEstadoCuenta.h"
#include "treasury/ReceptorCheque.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmEstadoBancario;
}
class QComboBox;

// "REGISTRO DEL ESTADO DE CUENTA BANCARIO": the month's statement of one bank
// account: its opening balance and one line per bank movement with the
// running balance; the lines point at payments and vouchers of the books or
// create what is missing when saved (GuardadoEstadoCuenta).
class TfrmEstadoBancario : public QWidget, public ReceptorCheque {
public:
    explicit TfrmEstadoBancario(QWidget *parent = nullptr);
    ~TfrmEstadoBancario() override;

    std::unique_ptr<Ui::TfrmEstadoBancario> ui;

    // Grid columns.
    enum Col {
        colMarca = 0,
        colDia,
        colTipo,
        colNumero,
        colReferencia,
        colCargo,
        colAbono,
        colSaldo,
        colIDTipo,
        colIDCheque,
        colIDFicha,
        colIDCliente,
        colIDProveedor,
        colIDPrestamo,
        colIDAcreedor,
        colIDImpuesto,
        colIDBancoCuenta,
        colIDDetalle,
        colFijo,
        colIDBanco,
        colComboStr,
        colIDBancoCuentaEnt,
        colIDBancoCuentaSal,
        numCols
    };

    int IDCuentaBanco = 0;
    int Ejercicio = 0;
    int Mes = 0;
    int IDEstadoCuenta = 0;
    qv::Currency SaldoAnterior;
    qv::Currency PorcIVA;
    bool DepositoPorDia = false;

    // The line in hand.
    int Dia = 0;
    int IDTipoMovimiento = 0;
    QString TipoMovimiento, TipoMovimientoFijo, Numero, Referencia, ComboStr;
    qv::Currency Cargo, Abono;
    int IDCheque = 0, IDFicha = 0, IDBancoCheque = 0, IDBancoCuentaEnt = 0, IDBancoCuentaSal = 0;

    void FormCreate();
    void cbxNomBancoChange();
    void edtEjercicioExit();
    void edtMesExit();
    void edtSaldoAnteriorExit();
    void btnActualizarClick();
    void btnGuardarClick();
    void btnEliminarFacClick();
    void btnCancelarClick();
    void btnHelpClick();
    // The month's lines as a workbook: day, movement, number, reference,
    // charges, credits and running balance, the amounts as numbers.
    void btnEnviarXLSClick();
    // Where the workbook goes, the proposed file name given; empty cancels.
    // A save-file dialog unless replaced.
    std::function<QString(const QString &propuesto)> ArchivoExcel;
    void edtDiaExit();
    void cbxTipoMovtoChange();
    void edtCargoExit();
    void edtAbonoExit();
    void btnAplicarClick();
    // The running balance from the opening balance down the grid, the totals
    // and the header's current balance.
    void grdEstadoBancarioEditingDone();
    bool HayPendientes() const;
    // The deposited-cheque picker's choice for a returned customer cheque.
    void RecibeCheque(const ChequeElegido &cheque) override;

    // The grid's lines as the save reads them.
    std::vector<qv::treasury::LineaEstadoCuenta> Lineas() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LimpiarPantalla();
    void LimpiarCaptura();
    void ConfigurarCaptura();
    void LlenarListas();
    void CargarDetalles();
    void abreMes();
    void eligePago(QComboBox *lista, const qv::ui::Lista &ids);
    void eligeFicha();
    void datosFicha(const QString &antesDelCheque);
    void eligeChequeCliente();
    void eligeCuenta(bool entrada);
    // Enter in the day or the type list: on to the control of the chosen
    // code (the reference edit of a bank error or a reversal only from the
    // type list).
    void EnfocarCaptura(bool desdeTipo);
    // Enter in the reference edit: on to what the code asks next.
    void enterEnReferencia();
    // The payment IDCheque points at: its data, and its total, kind, numbers
    // and date kept as the last payment looked up.
    struct DatosPago {
        int numCheque = 0, numTarjeta = 0;
        QDate fecha;
        QString comp, tipo, clave, linea, refGasto;
        bool gasto = false;
    };
    DatosPago leePago();
    // A cheque or card payment typed by number and amount instead of picked.
    void buscaPagoPorImporte(qv::Currency importe);
    bool ValidarLinea(QString &mensajes, bool &hayDiferencia);
    int filaNueva();
    void escribeFila(int fila, const QString &tipo, const QString &fijo, int idTipo, qv::Currency cargo,
                     qv::Currency abono);
    void marcaGuardada(int fila);
    QString excluidos(int columna) const;
    QDate fechaLinea() const;

    qv::treasury::EstadoCuenta estado_;
    qv::Currency totalPago_;   // total (or, of a transfer, what is left) of the picked payment
    qv::Currency totalFicha_;  // total of the picked voucher
    // The last payment looked up: its kind, numbers and date.
    QString tipoPago_;
    int numChequePago_ = 0, numTarjetaPago_ = 0;
    QDate fechaPago_;
    // Cargo exits of a bank-error line since its type was chosen: the first
    // copies the cargo into the abono.
    int salidasCargoError_ = 0;
    qv::ui::Lista cbxFichasDepID, cbxCHProvID, cbxTransfID, cbxTarjetasID, cbxCHDevProvID, cbxChequeImpID, cbxCHCteID,
        cbxCHCteIDBanco, cbxNomBancoEntID, cbxNomBancoSalID, monedasEnt, simbolosEnt, bancosEnt, cuentasEnt, monedasSal,
        simbolosSal, bancosSal, cuentasSal;
};

extern TfrmEstadoBancario *frmEstadoBancario;
