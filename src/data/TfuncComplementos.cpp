// Complement records of an invoice: the payments complement, lease data,
// the notary catalogue and complement, and the foreign-trade complement.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"

namespace {

using stpw::From;

// Ejecuta receives a value for each parameter that names no source of its own, in this order.
// pUsuario has one, From::NomUsuario, and sits between pIDFicha and pImpRetIVA. AltaFacComplPago
// therefore sends 33 values for 34 parameters, and its 23rd value, impRetIVA, belongs to the 24th
// parameter. An entry added, removed or moved here needs the same change in that method's list,
// because the values carry no names.
const stpw::Wrapper wAltaFacComplPago{
    .procedure = "stpAltaFacComplPago;1",
    .params = {"pIDFactura",
               "pVersion",
               "pFechaPago",
               "pIDCatFormaPago",
               "pIDCatMoneda",
               "pIDMoneda",
               "pTipoCambio",
               "pMonto",
               "pNumOperacion",
               "pIDBancoCtaOrigen",
               "pRFCEmisorCtaOrd",
               "pNomBancoOrd",
               "pCtaOrdenante",
               "pIDBancoCtaBen",
               "pRFCEmisorCtaBen",
               "pNomBancoBen",
               "pCtaBeneficiario",
               "pTipoCadPago",
               "pCertPago",
               "pCadPago",
               "pSelloPago",
               "pIDFicha",
               {"pUsuario", From::NomUsuario},
               "pImpRetIVA",
               "pImpRetISR",
               "pImpIEPS",
               "pBaseTrasIVA16",
               "pImpTrasIVA16",
               "pBaseTrasIVA8",
               "pImpTrasIVA8",
               "pBaseTrasIVA0",
               "pImpTrasIVA0",
               "pBaseTrasIVAExento",
               "pTipoCambioDia"},
    .codes = {{-133, "No se pudo registrar el detalle de la factura en la tabla [facturas detalles]. "},
              {-109, "Debe estar seleccionado la factura. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la factura. ",
};

// Code numbers have a meaning within one procedure only: -109 speaks here of the payment
// complement's invoice, while in wAltaFacComplPago it speaks of the invoice itself. Three ids are
// told apart by -109, -110 and -111, so a wrong id can be traced by the message shown.
const stpw::Wrapper wAltaFacComplPagoDoctoRel{
    .procedure = "stpAltaFacComplPagoDoctoRel;1",
    .params = {"pIDFacturaComplPago", "pIDFactura", "pIDDocumento", "pIDFacturaDR", "pNumParcialidad",
               "pImpSaldoAnt", "pImpPagado", "pImpSaldoInsoluto", "pTotalImpRet", "pTotalImpTras", "pPorcIVA",
               "pIVA", "pPorcRetIVA", "pRetIVA", "pPorcRetISR", "pRetISR", "pPorcIEPS", "pIEPS", "pIDCatMonedaDR",
               "pTipoCambioDR", {"pUsuario", From::NomUsuario}},
    .codes = {{-131, "No se pudo insertar el nuevo registro en la tabla [facturas complpago doctorel]. "},
              {-111, "Debe estar seleccionado la factura relacionada. "},
              {-110, "Debe estar seleccionado la factura. "},
              {-109, "Debe estar seleccionado la factura de complemento pago. "}},
    .defaultText = "Error desconocido. No se registró el detalle del complemento de pago. ",
};

// The address parameters of the lease procedure are always sent empty.
const stpw::Wrapper wAltaFacturaArrendamiento{
    .procedure = "stpAltaFacturaArrendamiento;1",
    .params = {"pIDFactura", "pNumPredial", "pUbicacion", {"pCalle", QVariant(QString())},
               {"pNumExt", QVariant(QString())}, {"pNumInt", QVariant(QString())},
               {"pColonia", QVariant(QString())}, {"pCodigoPostal", QVariant(QString())},
               {"pLocalidad", QVariant(QString())}, {"pEstado", QVariant(QString())},
               {"pPais", QVariant(QString())}},
    .codes = {{-133, "No se pudo registrar el detalle de la factura de arrendamiento. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la factura. ",
};

// The component lambda reads stp when it is called, not when this constant is initialised at
// program start. Its written return type matters too: without the & the lambda would return by
// value instead of handing out the shared component.
const stpw::Wrapper wAltaNotarios{
    .procedure = "stpAltaNotarios;1",
    .params = {"pNumNotario", "pNomNotario", "pCURP", "pNumNotaria", "pIDEntidadSat", "pAdscripcion",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-299, "Debe indicarse el número del notario. "},
              {-300, "El CURP no debe estar vacío. "},
              {-301, "Debe indicarse el número de notaría. "},
              {-302, "Debe indicarse la entidad de la notaría. "},
              {-303, "Ya se encuentra este número de notario. "}},
    .defaultText = "Error desconocido. No se insertó el registro del notario. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaNotarios; },
};

// The insert's fields with pIDNotario in front, which moves each value one place. Codes -299 to
// -302 mean the same in both, but -303 does not: on insert it reports a notary number already
// present, here a notary that was not found. The two wrappers cannot share one list of codes.
const stpw::Wrapper wModNotarios{
    .procedure = "stpModNotarios;1",
    .params = {"pIDNotario", "pNumNotario", "pNomNotario", "pCURP", "pNumNotaria", "pIDEntidadSat", "pAdscripcion",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-299, "Debe indicarse el número del notario. "},
              {-300, "El CURP no debe estar vacío. "},
              {-301, "Debe indicarse el número de notaría. "},
              {-302, "Debe indicarse la entidad de la notaría. "},
              {-303, "No se encontró el notario solicitado. "}},
    .defaultText = "Error desconocido. No se modificó correctamente el notario. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModNotarios; },
};

// pVersion is fixed here, so callers give nothing for it and the second value of
// AltaFacturaNotarios, idNotario, goes to the third parameter. A new complement version is a
// change in this list, not in the method. Foreign trade differs: wAltaFacturaComExt takes its
// version from the caller.
const stpw::Wrapper wAltaFacturaNotarios{
    .procedure = "stpAltaFacturaNotarios;1",
    .params = {"pIDFactura", {"pVersion", QVariant(QStringLiteral("1.0"))}, "pIDNotario", "pNumInstrumento",
               "pFechaFirma", "pMontoOperacion", "pSubtotal", "pIVA", "pCoproSocConyugalE", "pCoproSocConyugalA",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "El idfactura no debe estar vacío. "},
              {-301, "Debe indicarse la version del complemento. "},
              {-302, "Debe indicarse el id del notario. "},
              {-303, "Debe indicarse el numero de instrumento. "},
              {-304, "Debe indicarse el monto de la operación. "},
              {-305, "Debe indicarse el subtotal de la operación. "},
              {-306, "Debe indicarse el iva de la operación. "}},
    .defaultText = "Error desconocido. No se insertó el registro de la factura notario. ",
};

// Property type, street, municipality, state, country and postal code each have a code for a
// missing value. The exterior and interior numbers, the colonia, the localidad and the reference
// have none, so leaving them out has no message of its own.
const stpw::Wrapper wAltaFacturaNotariosInmuebles{
    .procedure = "stpAltaFacturaNotariosInmuebles;1",
    .params = {"pIDFacturaNotario", "pTipoInmueble", "pCalle", "pNumExterior", "pNumInterior", "pColonia",
               "pLocalidad", "pReferencia", "pMunicipio", "pIDEntidadSAT", "pPais", "pCodigoPostal",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "El idfacturanotario no debe estar vacío. "},
              {-301, "Debe indicarse la tipo de inmueble. "},
              {-302, "Debe indicarse la calle del inmueble. "},
              {-303, "Debe indicarse el municipio del inmueble. "},
              {-304, "Debe indicarse la entidad del inmueble. "},
              {-305, "Debe indicarse el país del inmueble. "},
              {-306, "Debe indicarse el código postal del inmueble. "}},
    .defaultText = "Error desconocido. No se insertó el registro del inmueble. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaFacNotariosInm; },
};

// pIDFacturaNotario is the id of the notary complement, not of the invoice. Among the seller's own
// fields the maternal surname is the one without a code for a missing value.
const stpw::Wrapper wAltaFacturaNotariosEnajenantes{
    .procedure = "stpAltaFacturaNotariosEnajenantes;1",
    .params = {"pIDFacturaNotario", "pNombre", "pApPaterno", "pApMaterno", "pRFC", "pCURP", "pPorcentaje",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "El idfacturanotario no debe estar vacío. "},
              {-301, "Debe indicarse el nombre del enajenante. "},
              {-302, "Debe indicarse el apellido paterno del enajenante. "},
              {-303, "Debe indicarse el rfc del enajentante. "},
              {-304, "Debe indicarse el curp del enajentante. "},
              {-305, "Debe indicarse el porcentaje del enajenante. "}},
    .defaultText = "Error desconocido. No se insertó el registro del enajenante. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaFacNotariosEnaj; },
};

// Parameters and code numbers match the sellers' wrapper one for one; the procedure, the component
// and the wording differ. Handing the wrong one of the two to Ejecuta would still compile, and
// would file a buyer as a seller.
const stpw::Wrapper wAltaFacturaNotariosAdquirientes{
    .procedure = "stpAltaFacturaNotariosAdquirientes;1",
    .params = {"pIDFacturaNotario", "pNombre", "pApPaterno", "pApMaterno", "pRFC", "pCURP", "pPorcentaje",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "El idfacturanotario no debe estar vacío. "},
              {-301, "Debe indicarse el nombre del adquiriente. "},
              {-302, "Debe indicarse el apellido paterno del adquiriente. "},
              {-303, "Debe indicarse el rfc del adquiriente. "},
              {-304, "Debe indicarse el curp del adquiriente. "},
              {-305, "Debe indicarse el porcentaje del adquiriente. "}},
    .defaultText = "Error desconocido. No se insertó el registro del adquiriente. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaFacNotariosAdq; },
};

// pCertificadoOrigen is a plain entry and takes its value from the list, although callers never
// give it: AltaFacturaComExt derives it from the certificate number. The flag stays before the
// number, in both places.
const stpw::Wrapper wAltaFacturaComExt{
    .procedure = "stpAltaFacturaComExt;1",
    .params = {"pIDFactura", "pVersion", "pIDCatMotivoTraslado", "pIDCatTipoOperacion", "pIDCatClavePedimento",
               "pCertificadoOrigen", "pNumCertificado", "pNumExportador", "pIDCatIncoterm", "pSubdivision",
               "pObservaciones", "pTipoCambioUSD", "pTotalUSD", "pIDEmisor", "pIDPropietario", "pIDReceptor",
               "pIDDestinatario", {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "El idfactura no debe estar vacío. "},
              {-301, "Debe indicarse la version del complemento. "},
              {-302, "Debe indicarse el tipo de operación. "},
              {-303, "Debe indicarse la clave de pedimento. "},
              {-304, "Debe indicarse el número de exportador. "},
              {-305, "Debe indicarse la clave INCOTERM. "},
              {-306, "Debe indicarse el tipo de cambio en dólares de la operación. "},
              {-307, "Debe indicarse el total en dólares de la operación. "},
              {-308, "Debe indicarse el emisor de la operación. "},
              {-309, "Debe indicarse el receptor de la operacón. "},
              {-310, "Debe indicarse el destinatario de la operación. "}},
    .defaultText = "Error desconocido. No se insertó el registro de la factura de comercio exterior. ",
};

// A goods line carries the id of the foreign-trade record and that of the invoice, with a code for
// each: -300 for the first, -308 for the second. Code -307 is the one about a duplicate, an
// identification number already present; the others report a missing value.
const stpw::Wrapper wAltaFacturaComExtDet{
    .procedure = "stpAltaFacturaComExtDet;1",
    .params = {"pIDFacturaComExt", "pIDFactura", "pIDFacturaDetalle", "pNoIdentificacion", "pFraccionArancelaria",
               "pDescripcion", "pCantidadAd", "pIDCatUnidadAd", "pValorUnitarioAd", "pValorDolaresAd", "pMarca",
               "pModelo", "pSubModelo", "pNumeroSerie", "pTieneMasAtributos", {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "El idfactura com ext no debe estar vacío. "},
              {-301, "Debe indicarse la No. de Identificación. "},
              {-302, "Debe indicarse la fracción arancelaria. "},
              {-303, "Debe indicarse la cantidad de aduana. "},
              {-304, "Debe indicarse la unidad de aduana. "},
              {-305, "Debe indicarse el valor unitario. "},
              {-306, "Debe indicarse el valor en dolares. "},
              {-307, "Ya se encuentra este no de identificación. "},
              {-308, "El idfactura no debe estar vacío. "}},
    .defaultText = "Error desconocido. No se insertó el registro de la factura de comercio exterior. ",
};

// The parent here is the goods line, one level below the foreign-trade record. Of the four
// descriptive fields just the brand has a code, -301.
const stpw::Wrapper wAltaFacturaComExtDesc{
    .procedure = "stpAltaFacturaComExtDesc;1",
    .params =
        {"pIDFacturaComExtDet", "pMarca", "pModelo", "pSubModelo", "pNumeroSerie", {"pUsuario", From::NomUsuario}},
    .codes = {{-300, "No se encontró la mercancía de comercio exterior. "},
              {-301, "Debe indicarse la marca de la mercancía. "}},
    .defaultText = "Error desconocido. No se insertó la descripción de la mercancía de comercio exterior. ",
};

// The first column of the first row as an integer; 0 when none or null.
int entero(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params) {
    // A free function has no object of its own, so the connection comes from the global func.
    qv::db::Query q(func->Conexion(), sql);
    // Names are given without the colon that the SQL writes: {"f", 7} fills :f.
    for (const auto &[n, v] : params) q.bind(QString::fromLatin1(n), v);
    q.open();
    // A plain SELECT without a match gives no row and ends here. An aggregate such as MAX gives
    // one row holding null instead, which the isNull test below turns into 0; both tests are
    // needed.
    if (q.eof()) return 0;
    // The column is found by its place, so a caller's SELECT may name it freely.
    const qv::db::Field f = q.field(q.fieldNames().first());
    return f.isNull() ? 0 : f.asInteger();
}

}  // namespace

// Files the payment itself. The invoices it settles are filed one at a time with
// AltaFacComplPagoDoctoRel, which needs the complement's id, so this record comes first.
int Tfunc::AltaFacComplPago(const ComplPago &p) {
    // Transferred IVA is split by rate: a base and a tax for 16, 8 and 0, but a base alone for the
    // exempt part. tipoCambio and tipoCambioDia are separate rates, and the compiler would not
    // notice them swapped.
    return Ejecuta(wAltaFacComplPago,
                   {p.idFactura,       p.version,           p.fechaPago,    p.idCatFormaPago, p.idCatMoneda,
                    p.idMoneda,        p.tipoCambio,        p.monto,        p.numOperacion,   p.idBancoCtaOrigen,
                    p.rfcEmisorCtaOrd, p.nomBancoOrd,       p.ctaOrdenante, p.idBancoCtaBen,  p.rfcEmisorCtaBen,
                    p.nomBancoBen,     p.ctaBeneficiario,   p.tipoCadPago,  p.certPago,       p.cadPago,
                    p.selloPago,       p.idFicha,           p.impRetIVA,    p.impRetISR,      p.impIEPS,
                    p.baseTrasIVA16,   p.impTrasIVA16,      p.baseTrasIVA8, p.impTrasIVA8,    p.baseTrasIVA0,
                    p.impTrasIVA0,     p.baseTrasIVAExento, p.tipoCambioDia});
}

// Files one invoice settled by the payment. The balances are sent as given: nothing here works out
// impSaldoInsoluto from impSaldoAnt and impPagado, so the caller keeps the three in agreement.
// numParcialidad is the caller's too, and SiguienteNumParcialidad gives it for the same
// idFacturaDR.
int Tfunc::AltaFacComplPagoDoctoRel(const ComplPagoDoctoRel &d) {
    return Ejecuta(wAltaFacComplPagoDoctoRel,
                   {d.idFacturaComplPago, d.idFactura, d.idDocumento, d.idFacturaDR, d.numParcialidad, d.impSaldoAnt,
                    d.impPagado, d.impSaldoInsoluto, d.totalImpRet, d.totalImpTras, d.porcIVA, d.iva, d.porcRetIVA,
                    d.retIVA, d.porcRetISR, d.retISR, d.porcIEPS, d.ieps, d.idCatMonedaDR, d.tipoCambioDR});
}

// Cancelled instalments do not use up a number: with 1, 2 and a cancelled 3 on file the maximum is
// 2, and the answer is 3 again. A row with a null estadofactura is left out as well, because <>
// against null is not true in SQL. The number is read, not reserved, so a line must be filed
// before the next number for the same invoice is asked for.
int Tfunc::SiguienteNumParcialidad(int idFacturaDR) {
    const int maximo = entero(QStringLiteral("SELECT MAX(numparcialidad) AS numparcialidad "
                                             "FROM vista_facturas_complpago_doctorel "
                                             "WHERE idfacturadr = :f AND estadofactura <> :c"),
                              {{"f", idFacturaDR}, {"c", QStringLiteral("Cancelado")}});
    // Without instalments MAX is null, entero returns 0 and the count starts at 1; a maximum of 4
    // gives 5.
    return maximo > 0 ? maximo + 1 : 1;
}

// Three of the eleven parameters come from here, and the place travels as the single text
// ubicacion. This wrapper has no pUsuario, so unlike the others in this file it does not pass the
// user on.
int Tfunc::AltaFacturaArrendamiento(int idFactura, const QString &numPredial, const QString &ubicacion) {
    return Ejecuta(wAltaFacturaArrendamiento, {idFactura, numPredial, ubicacion});
}

// numNotario is the notary's number and numNotaria that of the office. They differ by one letter
// and are both int, so the compiler accepts them swapped.
int Tfunc::AltaNotarios(int numNotario, const QString &nomNotario, const QString &curp, int numNotaria,
                        int idEntidadSat, const QString &adscripcion) {
    return Ejecuta(wAltaNotarios, {numNotario, nomNotario, curp, numNotaria, idEntidadSat, adscripcion});
}

// Each call sends the full set of fields, not just the altered ones, so a caller starts from the
// stored values. BuscaNotarioPorCURP returns most of them, but not numNotario.
int Tfunc::ModNotarios(int idNotario, int numNotario, const QString &nomNotario, const QString &curp,
                       int numNotaria, int idEntidadSat, const QString &adscripcion) {
    return Ejecuta(wModNotarios, {idNotario, numNotario, nomNotario, curp, numNotaria, idEntidadSat, adscripcion});
}

// Returns the notary's id, or 0 when there is none, and hands the rest back through the reference
// arguments. curp must not be the same variable as one of those, since they are cleared before it
// is read.
int Tfunc::BuscaNotarioPorCURP(const QString &curp, QString &nomNotario, int &numNotaria, int &idEntidadSat,
                               QString &clave, QString &adscripcion) {
    // Cleared ahead of the query, so that a search without a result cannot leave the caller
    // holding the data of the notary looked up before.
    nomNotario.clear();
    clave.clear();
    adscripcion.clear();
    numNotaria = 0;
    idEntidadSat = 0;
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idnotario, nomnotario, numnotaria, identidadsat, clave, "
                                               "adscripcion FROM vista_notarios WHERE curp = :c"));
    // Blanks around the CURP are dropped, but its letter case is left as it comes.
    q.bind(QStringLiteral("c"), curp.trimmed());
    q.open();
    // A row without an id counts as not found, and the outputs keep their cleared values.
    if (q.eof() || q.field(QStringLiteral("idnotario")).isNull()) return 0;
    nomNotario = q.field(QStringLiteral("nomnotario")).asString();
    numNotaria = q.field(QStringLiteral("numnotaria")).asInteger();
    idEntidadSat = q.field(QStringLiteral("identidadsat")).asInteger();
    clave = q.field(QStringLiteral("clave")).asString();
    adscripcion = q.field(QStringLiteral("adscripcion")).asString();
    return q.field(QStringLiteral("idnotario")).asInteger();
}

// The parent of the notary data: properties, sellers and buyers refer to it by its id, so it has
// to be on file before them. IDFacturaNotario finds that id from the invoice.
int Tfunc::AltaFacturaNotarios(int idFactura, int idNotario, int numInstrumento, const QDateTime &fechaFirma,
                               qv::Currency montoOperacion, qv::Currency subtotal, qv::Currency iva,
                               bool coproSocConyugalE, bool coproSocConyugalA) {
    // The two flags differ in their last letter alone and stay in the order E, A.
    return Ejecuta(wAltaFacturaNotarios, {idFactura, idNotario, numInstrumento, fechaFirma, montoOperacion, subtotal,
                                          iva, coproSocConyugalE, coproSocConyugalA});
}

// Ten of the twelve arguments are strings, so two of them swapped pass the compiler and reach each
// other's parameter. Compare a call with the wrapper's order, name by name.
int Tfunc::AltaFacturaNotariosInmuebles(int idFacturaNotario, const QString &tipoInmueble, const QString &calle,
                                        const QString &numExterior, const QString &numInterior,
                                        const QString &colonia, const QString &localidad, const QString &referencia,
                                        const QString &municipio, int idEntidadSAT, const QString &pais,
                                        const QString &codigoPostal) {
    return Ejecuta(wAltaFacturaNotariosInmuebles, {idFacturaNotario, tipoInmueble, calle, numExterior, numInterior,
                                                   colonia, localidad, referencia, municipio, idEntidadSAT, pais,
                                                   codigoPostal});
}

// One call files one seller with a share in porcentaje. Nothing here adds the shares up: that 60
// and 40 make 100 is for the caller to see to.
int Tfunc::AltaFacturaNotariosEnajenantes(int idFacturaNotario, const QString &nombre, const QString &apPaterno,
                                          const QString &apMaterno, const QString &rfc, const QString &curp,
                                          qv::Currency porcentaje) {
    return Ejecuta(wAltaFacturaNotariosEnajenantes,
                   {idFacturaNotario, nombre, apPaterno, apMaterno, rfc, curp, porcentaje});
}

// Takes the same arguments as the sellers' method, so the method chosen is all that says on which
// side a person stands.
int Tfunc::AltaFacturaNotariosAdquirientes(int idFacturaNotario, const QString &nombre, const QString &apPaterno,
                                           const QString &apMaterno, const QString &rfc, const QString &curp,
                                           qv::Currency porcentaje) {
    return Ejecuta(wAltaFacturaNotariosAdquirientes,
                   {idFacturaNotario, nombre, apPaterno, apMaterno, rfc, curp, porcentaje});
}

// A result of 0 means that no notary complement was found for the invoice; test for it before
// filing properties or people under the id. The table name holds a blank and needs its quotes.
int Tfunc::IDFacturaNotario(int idFactura) {
    return entero(QStringLiteral("SELECT idfacturanotario FROM \"facturas notarios\" WHERE idfactura = :f"),
                  {{"f", idFactura}});
}

// Gives the id that AltaFacturaComExtDet takes as its first argument, or 0 when the invoice has no
// foreign-trade record yet.
int Tfunc::IDFacturaComExt(int idFactura) {
    return entero(QStringLiteral("SELECT idfacturacomext FROM \"facturas comext\" WHERE idfactura = :f"),
                  {{"f", idFactura}});
}

int Tfunc::AltaFacturaComExt(int idFactura, const QString &version, int idCatMotivoTraslado,
                             int idCatTipoOperacion, int idCatClavePedimento, const QString &numCertificado,
                             const QString &numExportador, int idCatIncoterm, bool subdivision,
                             const QString &observaciones, qv::Rate tipoCambioUSD, qv::Currency totalUSD,
                             int idEmisor, int idPropietario, int idReceptor, int idDestinatario) {
    // A number made of blanks counts as no certificate: "  " gives false, "A-15" gives true. The
    // number itself is sent as received, blanks included.
    const bool certificadoOrigen = !numCertificado.trimmed().isEmpty();
    return Ejecuta(wAltaFacturaComExt,
                   {idFactura, version, idCatMotivoTraslado, idCatTipoOperacion, idCatClavePedimento,
                    certificadoOrigen, numCertificado, numExportador, idCatIncoterm, subdivision, observaciones,
                    tipoCambioUSD, totalUSD, idEmisor, idPropietario, idReceptor, idDestinatario});
}

// Adds a description to a goods line already on file: idFacturaComExtDet is that line's id, not
// the id of the foreign-trade record.
int Tfunc::AltaFacturaComExtDesc(int idFacturaComExtDet, const QString &marca, const QString &modelo,
                                 const QString &subModelo, const QString &numeroSerie) {
    return Ejecuta(wAltaFacturaComExtDesc, {idFacturaComExtDet, marca, modelo, subModelo, numeroSerie});
}

// One brand, model, submodel and serial number travel with the goods line itself.
// tieneMasAtributos is passed on as given and files nothing more: each further description takes
// its own call of AltaFacturaComExtDesc, after this one.
int Tfunc::AltaFacturaComExtDet(int idFacturaComExt, int idFactura, int idFacturaDetalle,
                                const QString &noIdentificacion, const QString &fraccionArancelaria,
                                const QString &descripcion, qv::Currency cantidadAd, int idCatUnidadAd,
                                qv::Currency valorUnitarioAd, qv::Currency valorDolaresAd, const QString &marca,
                                const QString &modelo, const QString &subModelo, const QString &numeroSerie,
                                bool tieneMasAtributos) {
    return Ejecuta(wAltaFacturaComExtDet,
                   {idFacturaComExt, idFactura, idFacturaDetalle, noIdentificacion, fraccionArancelaria, descripcion,
                    cantidadAd, idCatUnidadAd, valorUnitarioAd, valorDolaresAd, marca, modelo, subModelo,
                    numeroSerie, tieneMasAtributos});
}
