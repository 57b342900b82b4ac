#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The business functions of loans: bank loans and credit lines, their
// payments and monthly statements, their journal entries and loans between
// linked companies (TfuncPrestamos.cpp).  Each procedure runs in one
// transaction: a result of 0 or less leaves nothing written.  The wrappers
// run through the Tfunc they are made on and leave their text in its
// MensajeError.
class TfuncPrestamos {
public:
    explicit TfuncPrestamos(Tfunc &f = *func) : f_(f) {}

    // A loan header, in the order the procedure takes it.
    struct Prestamo {
        QString tipoPrestamo, tipoDocumento;
        int idCuentaContable = 0, numPrestamo = 0;
        QDateTime fecha;
        QString tipoPlazo, tipoInteres;
        qv::Currency porcentajeInteres;
        int cantidadPagos = 0;
        qv::Currency importePrestamo, totalPagar;
        QDateTime fechaVencimiento;
        qv::Currency porcentajeIVA;
        int idPrestamoAnt = 0, idFicha = 0, idCuentaPrestamo = 0;
    };
    // A loan header of the current company and branch: its id; -320 number
    // taken, -321 amount not above 0.
    int AltaPrestamo(const Prestamo &p);
    // The positional form, for the callers not yet moved to the struct.
    int AltaPrestamo(const QString &tipoPrestamo, const QString &tipoDocumento, int idCuentaContable, int numPrestamo,
                     const QDateTime &fecha, const QString &tipoPlazo, const QString &tipoInteres,
                     qv::Currency porcentajeInteres, int cantidadPagos, qv::Currency importePrestamo,
                     qv::Currency totalPagar, qv::Currency porcentajeIVA, const QDateTime &fechaVencimiento,
                     int idPrestamoAnt, int idFicha, int idCuentaPrestamo);
    // A payment of a loan, in the procedure's order.
    struct PagoPrestamo {
        int idPrestamo = 0, numPago = 0;
        QDateTime fechaRegistro;
        QString estadoRegistro, tipoRegistro, formaPago;
        qv::Currency amortCapital, interes, ivaInt, moratorios, ivaMoratorios, otros, ivaOtros, cantidadPagada;
        int idCheque = 0, idFichaDeposito = 0;
        qv::Currency porcentajeIVA;
        QString usuario;
    };
    // A payment of a loan; the capital amortised never exceeds the loan.
    int AltaPrestamoRegistro(const PagoPrestamo &p);
    // The positional form, for the callers not yet moved to the struct.
    int AltaPrestamoRegistro(int idPrestamo, int numPago, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                             const QString &tipoRegistro, const QString &formaPago, qv::Currency amortCapital,
                             qv::Currency interes, qv::Currency ivaInt, qv::Currency moratorios,
                             qv::Currency ivaMoratorios, qv::Currency otros, qv::Currency ivaOtros,
                             qv::Currency cantidadPagada, qv::Currency porcentajeIVA, int idCheque, int idFichaDeposito,
                             const QString &usuario);
    // The monthly statement of a bank credit line.
    struct PrestamoDetalle {
        int idPrestamo = 0, numPoliza = 0;
        qv::Currency limCredito;
        QDateTime fechaLimite, fechaCorte;
        qv::Currency prestamoIni, capital, intereses, comisiones, iva, credUtilizado, masComisiones, compras;
        int idPoliza = 0, idFicha = 0, idCheque = 0, ejercicio = 0, mes = 0;
        qv::Currency capitalN[9];  // pCapital1 to pCapital9
    };
    int AltaPrestamoDet(const PrestamoDetalle &d);
    // A movement of a loan between the current company and a linked one.
    struct PresEntreEmp {
        int idEmpresaLigada = 0;
        QString tipoMov;  // "Retiro" or "Depósito"
        int numPoliza = 0, idCheque = 0, idFicha = 0, idDeudorDiv = 0, idDeudorDivReg = 0, idFichaEmpLiga = 0,
            idChequeEmpLiga = 0, idAcreedDivEmpLiga = 0, idAcreedDivRegEmpLiga = 0;
        QDateTime fecha;
    };
    // A journal-entry number of 0 takes the next.
    int AltaPresEntreEmp(const PresEntreEmp &m);
    // Deletes the record of the current company; -322 not there, -323 not deleted.
    int EliminarPresEntreEmp(int idPresEntreEmp);
    // Returns 1.
    int ActualizaTotalPrestamo(int idPrestamo, qv::Currency totalPagar);
    int EliminarPrestamoDetalle(int idPrestamo, int idPrestamoDet);

    // The journal entry of a loan's operation, in the procedure's order.
    struct PolizaPrestamo {
        int numPoliza = 0, ejercicio = 0, mes = 0, idTipoPoliza = 0;
        QString descripcion;
        qv::Currency subtotal, iva, total;
        QDateTime fecha;
        int idRFC = 0;
        QString formaPago;
        int idPrestamo = 0;
    };
    int AltaPolizaPrestamo(const PolizaPrestamo &p);
    // The positional form, for the callers not yet moved to the struct.
    int AltaPolizaPrestamo(int numPoliza, int ejercicio, int mes, int idTipoPoliza, const QString &descripcion,
                           qv::Currency subtotal, qv::Currency iva, qv::Currency total, const QDateTime &fecha,
                           int idRFC, const QString &formaPago, int idPrestamo);
    // The entry of the current company and branch of a year, month, type,
    // number (0: any) and loan (0: any entry); 0 when none.
    int IDPolizaPrestamo(int ejercicio, int mes, int idTipoPoliza, int numPoliza, int idPrestamo);
    // The credit limit of the loan's last statement; 0 when it has none.
    qv::Currency LimiteCreditoPrestamo(int idPrestamo);

private:
    Tfunc &f_;
};
