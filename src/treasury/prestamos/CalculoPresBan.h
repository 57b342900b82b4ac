#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>

// One row of the bank lines of a loan month: what the bank charged (CARGOS)
// or lent (ABONOS) on the credit line.
struct LineaBancoPres {
    QDate fecha;  // invalid: not typed
    qv::Currency cargos;
    qv::Currency abonos;
    QString descripcion;
};

// What the clerk captured for one loan month, as the checks before the save
// read it. The window fills it from its fields; the figures looked up in the
// database (open month, accounts present) come in as flags.
struct CapturaPresBan {
    int idCuentaBanco = 0;
    int idCuentaPrestamo = 0;
    int ejercicio = 0;
    int mes = 0;
    bool periodoAbierto = true;
    QString motivoPeriodo;  // the closed month's reason
    int numPoliza = 0;
    QDate fechaPoliza;  // invalid: not typed
    QDate vencimiento;  // invalid: empty field
    qv::Currency capital;
    std::array<qv::Currency, 9> desglose{};  // the capital split
    qv::Currency intereses;
    qv::Currency comisiones;
    qv::Currency iva;
    qv::Currency utilizado;      // "Cred. Utilizado"
    qv::Currency masComisiones;  // "Mas: Comisiones"
    bool hayCuentaIntereses = true;
    bool hayCuentaComisiones = true;
    bool hayCuentaIva = true;
    QVector<LineaBancoPres> lineas;
    // The totals rows of the two halves of the entry preview.
    qv::Currency izqCargo, izqAbono, derCargo, derAbono;
};

// The outcome of the checks: every failing check adds its text, in order.
struct RevisionPresBan {
    bool valido = false;
    QString mensaje;
    qv::Currency utilizado;   // U, or the bank lines' sum for a discounted portfolio
    qv::Currency totalPagar;  // T
    qv::Currency comisiones;  // C = Comisiones + Mas: Comisiones
    qv::Currency sumaCargos, sumaAbonos;
    QDate vencimiento;
    QDate fechaLinea;  // the date of the last bank line
    QString descripcionLinea;
};

// One ledger movement of a loan month.
struct MovimientoPresBan {
    enum Cuenta { Banco, Prestamo, Intereses, Comisiones, Iva };
    bool cargo = true;
    Cuenta cuenta = Banco;
    qv::Currency importe;
    QString documentoRef;  // "Ficha" + voucher id or "CH" + transfer id
    QDate fecha;
    QString descripcion;
    bool operator==(const MovimientoPresBan &) const = default;
};

// One row of a half of the entry preview: a title (no amounts), an account
// with its amount, or the half's totals row (no name).
struct RenglonVista {
    QString nombre;
    qv::Currency cargo, abono;
    bool titulo = false;
    bool total = false;
    bool operator==(const RenglonVista &) const = default;
};

// The entry preview of a loan month: the breakdown against the bank's
// charges on the left, the drawings on the right, and the figures it shows
// back in the capture.
struct VistaPresBan {
    qv::Currency utilizado;                  // U = Capital + Intereses + Comisiones + IVA
    qv::Currency masComisiones;              // M: what the bank charged above U
    qv::Currency comisiones;                 // C = Comisiones + M
    std::array<qv::Currency, 9> desglose{};  // an empty split is all in portion 1
    QVector<RenglonVista> izquierda, derecha;
    // U, M, the split and both totals rows written back into the capture.
    void aplicaA(CapturaPresBan &c) const;
};

class CalculoPresBan {
public:
    // The preview as rebuilt after every change of the breakdown, the bank
    // lines, the loan or the capital split. `banco` names the bank rows,
    // `cuentaPrestamo` the loan subaccount's rows.
    static VistaPresBan Vista(const CapturaPresBan &c, const QString &banco, const QString &cuentaPrestamo);
    // The checks before the save, all of them run: their texts collected.
    static RevisionPresBan Revisa(const CapturaPresBan &c);
    // The movements the month posts, in the order they are written: for each
    // drawing its bank and loan pair, the capital portions, interest,
    // commissions and IVA, then the bank charge of each charged line.
    static QVector<MovimientoPresBan> Movimientos(const CapturaPresBan &c, const RevisionPresBan &r, int idFicha,
                                                  int idTransferencia);
};
