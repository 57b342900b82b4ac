#pragma once

#include "data/MovimientosContables.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "documents/LectorGastoCFDI.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "treasury/activos/CalculoActivo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// A fixed asset bought on credit from a sundry creditor, as the purchase
// window holds it.
struct CompraActivo {
    // The counterpart: a subaccount of "ACREEDORES DIVERSOS" and its RFC.
    QString tipoCompra = QStringLiteral("Acreedor");
    int idAcreedor = 0, idRFC = 0;
    int idProveedor = 0;  // the supplier a CFDI file named, else 0
    // The creditor's invoice.
    QString numFacturaTexto;  // as typed: the whole number is the invoice number
    QString uuid;
    QDate fecha;
    int idMoneda = 0;
    QString moneda = QStringLiteral("Pesos"), simbolo = QStringLiteral("$");
    // Class (a major account marked for assets) and type (one of its subaccounts).
    int idClase = 0;
    QString claseTexto, claseFijo;
    int idTipoCuenta = 0;
    QString tipoTexto, tipoFijo;
    int idTipoActivo = 0;  // the asset register's type for the pair of fixed names
    // The asset: number, identification and property data as read from the
    // capture (numbers already converted; empty texts where a field is blank).
    QString numActivoTexto, ejercicioTexto, fechaSeccTexto;
    TfuncActivos::Activo activo;
    // Amounts: IVA rate in percent, its "IVA POR RECUPERAR" subaccount, and
    // the retentions a CFDI file brought.
    qv::Currency tasa;
    int idCuentaIVA = 0;
    ImportesActivo importes;
    bool tieneRetenciones = false;
    qv::Currency porcRetIVA, porcRetISR, retIVA, retISR;

    static constexpr const char *Terrenos = "TERRENOS";
    static constexpr const char *Edificios = "EDIFICIOS";
    static constexpr const char *Transporte = "EQUIPO DE TRANSPORTE";
    bool esInmueble() const { return claseFijo == QLatin1String(Terrenos) || claseFijo == QLatin1String(Edificios); }
    bool esTransporte() const { return claseFijo == QLatin1String(Transporte); }
};

// An asset already registered with a creditor's invoice, as the purchase
// window loads it.
struct ActivoRegistrado {
    int idActivo = 0, idFactura = 0, idRFC = 0, idTipoActivo = 0, idCuentaContable = 0, idCtaMayor = 0;
    QString clase, tipo;  // class fixed name, type subaccount name
    int numActivo = 0, ejercicio = 0;
    QString tipoUso, modelo, marca, serie, descripcion;
    QDate fechaFactura;
    qv::Currency subtotal, iva, subtotalAntRet, retIVA, retISR, totalPagar, porcIVA;
    bool tieneRetenciones = false;
    QString totalPagarLetra;
    bool conDetalle = false;  // a property-detail row exists
    QString calle, numExterior, numInterior, colonia, localidad, estado;
    int codigoPostal = 0;
    qv::Currency terrenoMts2, construccionMts2, valorComercial;
    int numRegistro = 0, numLibro = 0, numFolio = 0, numEscritura = 0, numNotaria = 0;
    QDate fechaSeccPropiedad;
};

// The purchase of a fixed asset without a window: the checks in the order the
// clerk meets them, the registration of a new purchase in one unit of work
// (invoice with the abono to the creditor, asset record, invoice lines with
// the cargos to the asset, the non-deductible expense and IVA, all under one
// movement number), the correction of a registered asset's data and its
// deletion.
class GuardadoActivo {
public:
    // "A123": series "A", number 123; 0 when what follows the series is not
    // a whole number.
    static qint64 NumeroFactura(const QString &texto, QString *serie = nullptr);
    // The asset bought with the creditor's invoice number, in the current
    // company; false when there is none.
    static bool Busca(qint64 numFactura, int idAcreedor, ActivoRegistrado &r);
    // The "IVA POR RECUPERAR" subaccount named by the rate's whole part.
    static int CuentaIVA(qv::Currency tasa);
    // The highest asset number plus one (over every company's assets).
    static int NumActivoPropuesto();

    // The creditor's invoice read from its stamped CFDI file (3.0 and 3.2 as
    // the old suppliers sent them, 3.3 and 4.0 as they send them now) into
    // the purchase: number, UUID, date, currency, amounts and retentions,
    // and the issuer as supplier when registered.  A refusal's message (the
    // company issued it, it is addressed to another company, its UUID is
    // registered); an empty one when read.  `leido` is false for a file that
    // is no CFDI of those versions: nothing changes and nothing is said.
    static QString LeeCFDI(const QString &archivo, CompraActivo &c, qv::documents::GastoCFDI &g, bool &leido);

    // The checks common to a new purchase and a correction, the asset's data
    // included; an empty result passes.
    RechazoFactura Revisa(CompraActivo &c);
    // The further checks of a new purchase (after Revisa).
    RechazoFactura RevisaNueva(CompraActivo &c);
    // Writes a new purchase; false with Mensaje and nothing written.
    bool Guarda(CompraActivo &c);
    // Whether the descriptive data differ from the registered asset's.
    static bool HayCambios(const CompraActivo &c, const ActivoRegistrado &r);
    // Rewrites the registered asset's data; false with Mensaje.
    bool Modifica(int idFactura, const CompraActivo &c);
    // Deletes the purchase with its asset, lines, movements and depreciation;
    // false with Mensaje (an invoice a payment already paid is refused).
    bool Elimina(int idFactura);

    QString Mensaje;
    int IDFactura = 0, IDActivo = 0, NumMovimiento = 0;
    qint64 NumFactura = 0;
    QString Serie;

private:
    RechazoFactura RevisaDetalle(CompraActivo &c);
    bool Escribe(CompraActivo &c);
    void Mueve(const CompraActivo &c, const QString &tipo, int cuenta, qv::Currency importe, qv::Currency porcIVA);
    std::vector<qv::data::MovimientoContable> movimientos_;
};
