#pragma once

// The save of a bank statement's new lines, without widgets: each line is
// stored with the documents and ledger movements its movement code asks for
// (statement payments of commissions, bank errors and transfers out;
// deposits of interest and refunds; the mirrored line of a transfer between
// own accounts; returned cheques), the whole save in one unit of work: a
// line that fails leaves nothing of the save.  Plain lines and commissions
// are written in runs, their statements sent together
// (GuardadoEstadoCuentaLote.cpp).
#include "data/MovimientosContables.h"
#include "data/Tfunc.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qv::treasury {

// One statement line as the grid holds it.
struct LineaEstadoCuenta {
    int dia = 0;
    QString tipoMovimiento;  // the type's name
    QString tipoMovimientoFijo;
    int idTipoMovimiento = 0;
    QString numero, referencia;
    qv::Currency cargo, abono, saldo;  // saldo: the balance after the line
    int idCheque = 0, idFicha = 0, idCliente = 0, idProveedor = 0, idPrestamo = 0, idAcreedorDiverso = 0,
        idImpuesto = 0, idBancoCuenta = 0;
    int idBancoCheque = 0;       // bank of a returned customer cheque
    int idBancoCuentaEnt = 0;    // the other own account of an incoming transfer
    int idBancoCuentaSal = 0;    // the other own account of an outgoing transfer
    int idEstadoCtaDetalle = 0;  // 0 while not stored
};

// The statement the lines belong to.
struct EstadoCuenta {
    int idCuentaBanco = 0;  // ledger subaccount of the bank account
    QString nomBanco, cuentaBancaria;
    int idBanco = 0, idRFC = 0;
    int ejercicio = 0, mes = 0;
    int idEstadoCuenta = 0;
    qv::Currency saldoAnterior;  // the opening balance as typed; the save stores it
    qv::Currency porcIVA;
    bool depositoPorDia = false;  // deposits numbered by day (VAZID, REZEVE) instead of by month
};

class GuardadoEstadoCuenta {
public:
    explicit GuardadoEstadoCuenta(const EstadoCuenta &estado);

    // The checks of the new lines before anything is written; the sentences,
    // each followed by "Fila (n). " (n counted from 1), or empty.
    QString valida(const std::vector<LineaEstadoCuenta> &lineas) const;

    // Stores every line not yet stored, in order, in one unit of work; a
    // stored line gets its id.  The month's opening balance and its balance
    // after the stored lines are written in the same write.  Empty when all
    // were stored, otherwise the message of the first line that failed,
    // naming its row (counted from 1), with nothing stored and the lines as
    // they were.
    QString guarda(std::vector<LineaEstadoCuenta> &lineas);

    // What the save has to tell although the lines were stored (a reversed
    // commission whose payment could not be cancelled), to show after it.
    const QStringList &avisos() const { return avisos_; }

    // Every line through its own procedure calls, one after the other, as
    // the save wrote them before runs of plain lines and commissions went
    // together: what the comparison tests hold the packed save to.
    bool porLlamadas = false;

private:
    bool cancelacionComision(LineaEstadoCuenta &l, qv::Currency comision, qv::Currency iva);
    bool guardaLinea(std::vector<LineaEstadoCuenta> &lineas, std::size_t n);
    bool pagoEdoCta(LineaEstadoCuenta &l, int idImpuesto, int cuenta, qv::Currency importe, qv::Currency iva, int idRFC,
                    const QString &concepto, const QString &operacion);
    int fichaDeposito(const LineaEstadoCuenta &l, int cuentaDeposito, int contracuenta, bool conMovimientos,
                      const QString &descripcion, const QString &nombre, qv::Currency importe, qv::Currency iva);
    bool comision(LineaEstadoCuenta &l, qv::Currency iva);
    bool traspasoSalida(LineaEstadoCuenta &l);
    bool entradaTraspaso(const LineaEstadoCuenta &l);
    bool errorBancario(LineaEstadoCuenta &l);
    bool impuestoBancario(LineaEstadoCuenta &l, const QString &nombre, const QString &subcuentaFija);
    bool depositoDeLinea(LineaEstadoCuenta &l, int cuenta, const QString &faltante, const QString &descripcion,
                         const QString &nombre, qv::Currency iva);
    bool devolucionCheque(LineaEstadoCuenta &l, bool cliente);
    int prestamoDeLaCuenta() const;
    bool pagoPrestamo(LineaEstadoCuenta &l, bool interes);
    // A movement of the line being saved, collected: the save posts its
    // movements together; `fallo` is told when the database refuses it.
    void posteo(const QString &fallo, const QString &tipo, int cuenta, qv::Currency importe, const QString &documento,
                int idDocumento, const QString &documentoRef, int idDocumentoRef, const QString &tipoPoliza,
                int numPoliza, const QString &descripcion, qv::Currency porcIVA = {}, const QString &documentoRef2 = {},
                int idDocumentoRef2 = 0);
    // The movements collected so far, posted together; false with the
    // refused one's line in `fila`, none when the refusal names no line.
    bool escribeMovimientos(std::optional<std::size_t> &fila);
    QString guardaUnaVez(std::vector<LineaEstadoCuenta> &lineas);
    // A run of lines written together (GuardadoEstadoCuentaLote.cpp): the
    // plain lines and the commissions, whose rows go in a few statements
    // sent together.  A run the database refuses anywhere sets `rehacer_`:
    // the save is undone and written again line by line, so refusals and
    // messages are the calls'.
    bool deLote(const std::vector<LineaEstadoCuenta> &lineas, std::size_t n);
    bool guardaLote(std::vector<LineaEstadoCuenta> &lineas, std::vector<std::size_t> &lote, std::size_t &fila);
    bool lineasAdmitidas(const std::vector<LineaEstadoCuenta> &lineas, const std::vector<std::size_t> &lote) const;
    bool escribeLote(std::vector<LineaEstadoCuenta> &lineas, const std::vector<std::size_t> &lote);
    bool falla(const QString &mensaje);
    bool guardaSaldos(const std::vector<LineaEstadoCuenta> &lineas);
    static QString sinLiga();
    Tfunc::EstadoCuentaDetalle detalleDe(const LineaEstadoCuenta &l, int idEstadoCuenta) const;
    int cuentaIVA();
    int comisiones();
    int tipoOperacion(const QString &operacion);
    int recuerda(const QString &llave, const std::function<int()> &busca);
    QString deEstaCuenta() const;

    EstadoCuenta e_;
    // The line being saved.
    QDate fecha_;
    int idDetalle_ = 0;
    int movimiento_ = 0;
    int idPagoGenerado_ = 0;
    QString mensajes_;
    QStringList avisos_;
    // The movements collected and not yet posted, each with its refusal's
    // text and its line's index.
    struct Pendiente {
        qv::data::MovimientoContable movimiento;
        QString fallo;
        std::size_t linea = 0;
    };
    std::vector<Pendiente> movimientos_;
    std::size_t linea_ = 0;
    QHash<QString, int> recordados_;
    QString nomComisiones_;
    // Read once per save for the runs: the account's first cheque number
    // (-1: no such bank account) and the statement payments' key.
    qint64 inicioCheques_ = -2;
    bool rehacer_ = false;
    QString claveCheque_;
};

}  // namespace qv::treasury
