#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The business functions of fixed assets (TfuncActivos.cpp,
// TfuncActivosDepreciacion.cpp).  Each procedure runs in one transaction: a
// result of 0 or less leaves nothing written.  They post nothing themselves
// but the depreciation run: the windows post the operation's ledger lines.
// The wrappers run through the Tfunc they are made on and leave their text
// in its MensajeError.
class TfuncActivos {
public:
    explicit TfuncActivos(Tfunc &f = *func) : f_(f) {}

    // An asset with its identification and property data, in the order the
    // registration takes them.
    struct Activo {
        int idTipoActivo = 0, numActivo = 0;
        QString tipoUso, modelo, marca;
        int ejercicio = 0;  // 0 for land and buildings
        QString serie, descripcion;
        int idActivoDetalle = 0, idCuentaContable = 0;
        QString usuario;
        int idAcreedor = 0, idBancoCuenta = 0;
        QString calle, numExterior, numInterior, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais = QStringLiteral("México");
        qv::Currency terrenoMts2, construccionMts2;
        int numRegistro = 0, numLibro = 0, numFolio = 0, numEscritura = 0;
        QDate fechaSeccPropiedad;  // kept without its time of day
        int numNotaria = 0;
        qv::Currency valorComercial;
        QDateTime fechaUtilizacion;
    };
    // The new asset's id; -300 to -306 refused.
    int AltaActivos(const Activo &a);
    // Rewrites the identification and property data of the asset bought with
    // the invoice (type, number, account, creditor and value stay).
    int ModActivos(int idFactura, const Activo &a);
    // How a cheque paying a financed asset splits.
    int AltaChequeFinActivo(int idCheque, int idFactura, qv::Currency valorActivo, qv::Currency capitalFin,
                            qv::Currency anticipos, qv::Currency capital, qv::Currency intereses,
                            qv::Currency comisiones, qv::Currency moras, qv::Currency iva, qv::Currency otros);
    // The straight-line book depreciation of the current company's fixed
    // assets for months of a year, posted and recorded per asset and month,
    // replacing an earlier run of those months: > 0 done, -5 a parameter
    // empty, below 1 refused.  `idEmpresa` is not used: the procedure always
    // receives the current company.  MensajeError holds the mapped text also
    // after a success.
    int GenerarPolDepActivos(int idEmpresa, int ejercicio, int mesIni, int mesFin);
    // What GenerarPolDepActivos answers when no asset depreciates in those
    // months: no entry is written, and a report that only wants the entries
    // up to date goes on.
    static constexpr int NadaQueDepreciar = -311;

    // The id of an asset classification by its name; 0 when none.
    int IDClasificacionActivoPorNombre(const QString &nombre);
    // The id of an asset type within its classification; 0 when none.
    int IDTipoActivo(const QString &tipoClasificacion, const QString &tipoActivo);
    // The depreciation limit of an asset type; 0 when none or not above 0.
    qv::Currency LimiteDepreciacionTipoActivo(int idTipoActivo);

private:
    Tfunc &f_;
};
