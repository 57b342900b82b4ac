#pragma once

// Customer charge-note collections of a deposit voucher without widgets: the
// rows of the note grid, the spread of the voucher over them, the load of one
// note by its typed number and the saver that writes, per note with an
// amount, its collection register row, its voucher line and its ledger lines.
//
// Only a note in dollars paid into a peso account is converted: its amount A
// is in dollars, and the pesos received split into its pesos value at the
// note's rate (A + q) and the day's exchange gain or loss d.  A note in pesos
// is collected amount for amount whatever the account's currency.
#include "treasury/depositos/CobranzaFacturas.h"

namespace qv::depositos {

struct FilaNota {
    QString numNotaComp;  // "Nota No."
    QString cliente;
    QDate fecha;
    qv::Currency importe, saldo;   // total and balance before this voucher
    qv::Currency cobrado;          // A
    qv::Currency fluctuacion;      // q
    qv::Currency perdidaUtilidad;  // d
    int idNota = 0;
    QString nomCtaIVA;
    qv::Currency iva;
    std::optional<bool> enDolares, sePagaEnPesos;
    qv::Rate tipoCambio;  // the note's own rate
    int idCliente = 0, idCtaCliente = 0, idRFC = 0;
    qv::Currency importePesosDia;  // pesos at the day's rate (dollar note, peso account), else A
};

// The rows' totals (collected, fluctuation, gain or loss) into the voucher
// state, then the voucher balance.
void totalesNotas(EstadoDeposito &e, const std::vector<FilaNota> &filas);

// "Repartir cantidades": each row up to its balance until the voucher's free
// value is used up.  A dollar row without the day's rate stops it with the
// message returned (rows already handled keep their amounts).
QString reparteNotas(EstadoDeposito &e, std::vector<FilaNota> &filas);

// Adds the note typed as `texto` (serie and number) to the rows.  A note
// already listed with that text is ignored.
void agregaNota(EstadoDeposito &e, std::vector<FilaNota> &filas, const QString &texto, bool esElectronica,
                CargaFactura &carga);

// One collection of a note in its register (the note's balance goes down by
// `cantidad`); the register row's id, 0 or less when refused.
int AltaNotaRegistro(const EstadoDeposito &e, int idNota, qv::Currency cantidad, const QString &estado);

// The saver: register row, voucher line and ledger lines per row with an
// amount; stops at the first failing row with its sentence in e.MensajeErrores.
void GuardaCobranzaNotasCargo(EstadoDeposito &e, const std::vector<FilaNota> &filas, ContabilidadCobro &conta);

}  // namespace qv::depositos
