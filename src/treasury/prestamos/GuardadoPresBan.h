#pragma once

#include "platform/db/Pipeline.h"
#include "treasury/prestamos/CalculoPresBan.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// One loan month as the window holds it: the capture the checks read, the
// texts the save writes, and the records of a saved month being shown.
struct MesPresBan {
    CapturaPresBan captura;  // with the preview applied (VistaPresBan::aplicaA)
    QString bancoTexto;      // the bank list's text: the transfer's beneficiary
    qv::Currency limiteCredito;
    int idPrestamo = 0;   // 0: the loan of the two accounts, created by the save when there is none
    int numMostrado = 0;  // the entry number the window proposed (0: none)
    // A saved month loaded into the window, replaced by the next save (0: a new month).
    int idPoliza = 0, idPrestamoDet = 0, idFicha = 0, idCheque = 0;
};

// The expense and IVA accounts the month posts to, by their fixed names.
struct CuentasPresBan {
    int intereses = 0, comisiones = 0, iva = 0;
    static CuentasPresBan Busca();
};

// A loan of a bank account in the current company.
struct PrestamoBanco {
    int idPrestamo = 0, numPrestamo = 0, idCuentaPrestamo = 0;
    QDate fecha;
};

// The bank-loan month without a window: the loans of an account, the entry
// number proposed, the checks, the save (entry, transfer with its register
// row and payment line for the charges, deposit voucher for the drawings,
// statement lines, movements under one movement number, monthly detail) as
// one unit of work that replaces a loaded month inside the same unit, the
// lookup of a saved month and its deletion in one unit.
class GuardadoPresBan {
public:
    // The loans of the bank subaccount (and loan subaccount, when given) of
    // the current company, in one query.
    static QVector<PrestamoBanco> Prestamos(int idCuentaBanco, int idCuentaPrestamo = 0);
    // The number the next "Pres Ban" entry of the month would take now.
    static int NumeroPropuesto(int ejercicio, int mes);
    // The saved entry of the loan with that number in the month (0: none).
    static int BuscaPoliza(int ejercicio, int mes, int numPoliza, int idPrestamo);
    // Loads a saved month: breakdown, split, the ids of its records and the
    // entry's lines as bank lines.  False when the loan has no detail row
    // for that entry.
    static bool Consulta(int idPoliza, int idPrestamo, MesPresBan &m);

    // Every check with its text (empty when it passes); reads the open month
    // and the accounts.  Leaves Revision for the save.
    QString Valida(const MesPresBan &m);
    // Writes the month (after Valida); false with Mensaje and nothing written
    // (a loaded month stays as it was).
    bool Guarda(MesPresBan &m);
    // Deletes a saved month with everything it wrote; false with Mensaje and
    // nothing deleted.
    bool Elimina(const MesPresBan &m);

    // The capital split the window and its capital dialog share (the one
    // record of TdbmAdministrativo.vtbCapital): zeros when there is none.
    static std::array<qv::Currency, 9> DesgloseCapital();
    static void GuardaDesgloseCapital(const std::array<qv::Currency, 9> &porciones);
    static void VaciaDesgloseCapital();

    QString Mensaje;
    // The number the entry took when another user saved the one shown.
    QString AvisoNumero;
    RevisionPresBan Revision;
    CuentasPresBan Cuentas;
    int IDPrestamo = 0, IDPoliza = 0, NumPoliza = 0, IDFicha = 0, IDCheque = 0, IDPrestamoDet = 0, NumMovimiento = 0;
    // The loan payment's number, taken in the wait of the transfer's (0
    // until then): the payment's register row takes it.
    int NumPago = 0;

private:
    bool eliminaDentro(const MesPresBan &m);
    bool prestamo(const MesPresBan &m);
    bool poliza(const MesPresBan &m);
    bool cargos(const MesPresBan &m);
    bool disposiciones(const MesPresBan &m);
    bool pideEstado();
    bool lineasPoliza(const MesPresBan &m);
    bool estadoCuenta(const MesPresBan &m);
    bool detalle(const MesPresBan &m);
    bool falla(const QString &texto);
    int idEstadoCuenta_ = 0;
    qv::db::Answer estado_;     // the statement's read sent ahead (pideEstado)
    qv::db::Answer prestamos_;  // the loans' read sent ahead (pidePrestamo)
    bool pidePrestamo(const MesPresBan &m);
};
