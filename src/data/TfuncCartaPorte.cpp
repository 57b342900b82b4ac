// The stored carta porte complement of an invoice and the company's carta
// porte catalogues.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"


#include <iterator>

namespace {

using stpw::From;
using stpw::Report;

// Values are matched to params by position, and an entry with a From source takes none from the
// caller. Here 15 params go with 14 values: pUsuario is skipped, so the value after
// idAutoTransporte lands in pIdCCP. A param added or moved here needs the same change in
// AltaFacturaCartaPorte and in the whole-document wrapper, which lists these params again. That
// wrapper also copies codes and defaultText from this one, so this one must stay declared above
// it.
const stpw::Wrapper wAltaFacturaCartaPorte{
    .procedure = "stpAltaFacturaCartaPorte;1",
    .params = {"pIDFactura", "pVersion", "pTranspInternac", "pEntSalMerc", "pIDCatPaisOrigDest", "pIDCveTransporte",
               "pTotalDistRecKm", "pPesoBrutoTotal", "pIDCatCPClaveUnidadPeso", "pPesoNetoTotal", "pNumTotalMerc",
               "pCargoPorTasa", "pIDAutoTransporte", {"pUsuario", From::NomUsuario}, "pIdCCP"},
    .codes = {{-10001, "Ya está capturada la carta porte para esta factura [facturas carta porte. "},
              {-10002, "Debe estar indicado el folio de la carta porte. "},
              {-10003, "No se pudo registrar la carta porte [facturas carta porte]. "}},
    .defaultText = "Error desconocido. No se registró la carta porte. ",
    .report = Report::BelowOne,
};

// pUsuario is not last here: pClaveMunicipio and pNombreLocalidad follow it. The caller therefore
// gives 31 values for 32 params, with the municipality key coming straight after the postal code.
const stpw::Wrapper wAltaFacturaCartaPorteUbi{
    .procedure = "stpAltaFacturaCartaPorteUbi;1",
    .params = {"pIDFacturaCP", "pIDFactura", "pTipoUbicacion", "pNumUbicacion", "pIDUbicacion", "pIDRFCRemDest",
               "pRFCRemDest", "pNomRemDest", "pNumRegIDTribRemDest", "pIDCatPaisRemDest", "pIDEstacion",
               "pNavTrafico", "pFechaHoraSalLlega", "pIDTipoEstacion", "pDistRecKm", "pCalle", "pNumExterior",
               "pNumInterior", "pColonia", "pLocalidad", "pReferencia", "pMunicipio", "pEstado", "pIDPais",
               "pIDCatEstado", "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio", "pCodigoPostal",
               {"pUsuario", From::NomUsuario}, "pClaveMunicipio", "pNombreLocalidad"},
    .codes = {{-10001, "Ya está capturada la carta porte de ubicaciones para esta factura [facturas carta porte "
                       "ubicaciones]. "},
              {-10002, "No se pudo registrar la carta porte [facturas carta porte ubicaciones]. "}},
    .defaultText = "Error desconocido. No se registró la parte de ubicaciones de la carta porte. ",
    .report = Report::BelowOne,
};

// Takes 26 values for 27 params, as pUsuario sits between pNumPiezas and pIDCatCPTipoMateria. The
// four part wrappers share the codes -10001 and -10002 with different texts, so a code means
// something only together with the part it came from.
const stpw::Wrapper wAltaFacturaCartaPorteMerc{
    .procedure = "stpAltaFacturaCartaPorteMerc;1",
    .params = {"pIDFacturaCP", "pIDFactura", "pIDCatCPCatProdServ", "pCveBienesTransp", "pNomBienesTransp",
               "pIDCatCveProdSTCC", "pCantidad", "pIDCatClaveUnidad", "pCveUnidad", "pDimensiones",
               "pMaterialPeligroso", "pIDCatCPMatPeligroso", "pCveMatPelig", "pIDCatCPTipoEmbalaje", "pPesoEnKg",
               "pValorMerc", "pIDCatMoneda", "pIDCatComExtFracAran", "pIDFacturaComExt", "pIDCatCPClaveUnidadPeso",
               "pPesoBruto", "pPesoNeto", "pPesoTara", "pNumPiezas", {"pUsuario", From::NomUsuario},
               "pIDCatCPTipoMateria", "pUnidad"},
    .codes = {{-10001, "Ya está capturada la carta porte de mercancías para esta factura [facturas carta porte "
                       "mercancias]. "},
              {-10002, "No se pudo registrar la carta porte [facturas carta porte mercancias]. "}},
    .defaultText = "Error desconocido. No se registró la parte de mercancías de la carta porte. ",
    .report = Report::BelowOne,
};

// Takes 20 values for 21 params; pPesoBrutoVehicular follows the user. Both trailers travel in the
// same row, each as a subtype and a plate, so a second trailer is not a second row.
const stpw::Wrapper wAltaFacturaCartaPorteAuto{
    .procedure = "stpAltaFacturaCartaPorteAuto;1",
    .params = {"pIDFacturaCP", "pIDFactura", "pTipoTransporte", "pIDCatCPTipoPermiso", "pNumPermisoSCT",
               "pIDCatCPConfigAuto", "pPlacaVM", "pAnioModeloVM", "pNomSegRespCivil", "pPolSegRespCivil",
               "pNomSegMedAmbiente", "pPolSegMedAmbiente", "pNomSegCarga", "pPolSegCarga", "pPrimaSeguro",
               "pIDCatCPSubTipoRem", "pPlacaRem", "pIDCatCPSubTipoRem2", "pPlacaRem2", {"pUsuario", From::NomUsuario},
               "pPesoBrutoVehicular"},
    .codes = {{-10001, "Ya está capturada la carta porte de autotransporte para esta factura [facturas carta porte "
                       "autotransportes]. "},
              {-10002, "No se pudo registrar la carta porte [facturas carta porte autotransportes]. "}},
    .defaultText = "Error desconocido. No se registró la parte de autotransportes de la carta porte. ",
    .report = Report::BelowOne,
};

// Takes 19 values for 20 params, with the user last. The address has no catalogue ids for state,
// colony, locality or municipality, unlike the one in the locations wrapper.
const stpw::Wrapper wAltaFacturaCartaPorteFigura{
    .procedure = "stpAltaFacturaCartaPorteFigura;1",
    .params = {"pIDFacturaCP", "pIDFactura", "pIDFiguraTransporte", "pIDCatCPFiguraTransporte", "pRFCFigura",
               "pNumLicencia", "pNombreFigura", "pNumRegIDTribFigura", "pIDCatPais", "pCalle", "pNumExterior",
               "pNumInterior", "pColonia", "pLocalidad", "pReferencia", "pMunicipio", "pEstado", "pIDPais",
               "pCodigoPostal", {"pUsuario", From::NomUsuario}},
    .codes = {{-10001, "Ya está capturada la carta porte de figur transporte para esta factura [facturas carta porte "
                       "figuratransporte]. "},
              {-10002, "No se pudo registrar la carta porte [facturas carta porte figuratransporte]. "}},
    .defaultText = "Error desconocido. No se registró la parte de figura transporte. ",
    .report = Report::BelowOne,
};

// The header's parameters and codes with the rows of the parts; a part's
// refusal takes the text of that part's own wrapper.
const stpw::Wrapper wAltaFacturaCartaPorteCompleta{
    .procedure = "stpAltaFacturaCartaPorteCompleta;1",
    .params = {"pIDFactura", "pVersion", "pTranspInternac", "pEntSalMerc", "pIDCatPaisOrigDest", "pIDCveTransporte",
               "pTotalDistRecKm", "pPesoBrutoTotal", "pIDCatCPClaveUnidadPeso", "pPesoNetoTotal", "pNumTotalMerc",
               "pCargoPorTasa", "pIDAutoTransporte", {"pUsuario", From::NomUsuario}, "pIdCCP", "pFilas", "pParte",
               "pFila"},
    .codes = wAltaFacturaCartaPorte.codes,
    .defaultText = wAltaFacturaCartaPorte.defaultText,
    .report = Report::BelowOne,
};

// A row's arguments as its own wrapper takes them.
std::vector<stpw::Arg> argumentos(const Tfunc::CartaPorteUbicacion &u) {
    // The order must be that of wAltaFacturaCartaPorteUbi.params with pUsuario left out. Many
    // neighbours share a type, so two swapped fields could still compile and store each value in
    // the other's column. Both the single-row call and the whole-document call go through this
    // list, so a change here reaches both.
    return {u.idFacturaCP, u.idFactura, u.tipoUbicacion, u.numUbicacion, u.idUbicacion, u.idRFCRemDest,
            u.rfcRemDest, u.nomRemDest, u.numRegIDTribRemDest, u.idCatPaisRemDest, u.idEstacion,
            u.navTrafico, u.fechaHoraSalLlega, u.idTipoEstacion, u.distRecKm, u.calle, u.numExterior,
            u.numInterior, u.colonia, u.localidad, u.referencia, u.municipio, u.estado, u.idPais,
            u.idCatEstado, u.idCatCPColonia, u.idCatCPLocalidad, u.idCatCPMunicipio, u.codigoPostal,
            u.claveMunicipio, u.nombreLocalidad};
}

// Follows wAltaFacturaCartaPorteMerc.params without the user, so numPiezas is directly followed by
// idCatCPTipoMateria.
std::vector<stpw::Arg> argumentos(const Tfunc::CartaPorteMercancia &m) {
    return {m.idFacturaCP, m.idFactura, m.idCatCPCatProdServ, m.cveBienesTransp, m.nomBienesTransp,
            m.idCatCveProdSTCC, m.cantidad, m.idCatClaveUnidad, m.cveUnidad, m.dimensiones,
            m.materialPeligroso, m.idCatCPMatPeligroso, m.cveMatPelig, m.idCatCPTipoEmbalaje, m.pesoEnKg,
            m.valorMerc, m.idCatMoneda, m.idCatComExtFracAran, m.idFacturaComExt, m.idCatCPClaveUnidadPeso,
            m.pesoBruto, m.pesoNeto, m.pesoTara, m.numPiezas, m.idCatCPTipoMateria, m.unidad};
}

// Follows wAltaFacturaCartaPorteAuto.params without the user, so placaRem2 is directly followed by
// pesoBrutoVehicular.
std::vector<stpw::Arg> argumentos(const Tfunc::CartaPorteAutotransporte &a) {
    return {a.idFacturaCP, a.idFactura, a.tipoTransporte, a.idCatCPTipoPermiso, a.numPermisoSCT,
            a.idCatCPConfigAuto, a.placaVM, a.anioModeloVM, a.nomSegRespCivil, a.polSegRespCivil,
            a.nomSegMedAmbiente, a.polSegMedAmbiente, a.nomSegCarga, a.polSegCarga, a.primaSeguro,
            a.idCatCPSubTipoRem, a.placaRem, a.idCatCPSubTipoRem2, a.placaRem2, a.pesoBrutoVehicular};
}

// Follows wAltaFacturaCartaPorteFigura.params; the user is the last entry there, so nothing is
// skipped in the middle.
std::vector<stpw::Arg> argumentos(const Tfunc::CartaPorteFigura &f) {
    return {f.idFacturaCP, f.idFactura, f.idFiguraTransporte, f.idCatCPFiguraTransporte, f.rfcFigura,
            f.numLicencia, f.nombreFigura, f.numRegIDTribFigura, f.idCatPais, f.calle, f.numExterior,
            f.numInterior, f.colonia, f.localidad, f.referencia, f.municipio, f.estado, f.idPais,
            f.codigoPostal};
}

// The text a wrapper gives for a result below one.
QString textoDe(const stpw::Wrapper &w, int codigo) {
    // The first entry with the code wins and an unlisted code gets the default. With the goods
    // wrapper, -10002 gives its own text, while -10003, which only the header lists, gives the
    // default. A result of 1 or more would also get the default, so the caller tests for failure
    // first.
    for (const stpw::Code &c : w.codes)
        if (c.code == codigo) return QString::fromUtf8(c.message);
    return QString::fromUtf8(w.defaultText);
}

// Here pIDCatEstado comes before pIDPais, the reverse of the locations wrapper, and the catalogue
// ids for colony, locality and municipality come after the postal code. The value list of one
// cannot be reused for the other.
const stpw::Wrapper wAltaFiguraTransporte{
    .procedure = "stpAltaFiguraTransporte;1",
    .params = {"pIDCatCPFiguraTransporte", "pNumFigura", "pRFCFigura", "pNumLicencia", "pNombreFigura",
               "pNumRegIDTribFigura", "pIDCatPais", "pCalle", "pNumExterior", "pNumInterior", "pColonia",
               "pLocalidad", "pReferencia", "pMunicipio", "pEstado", "pIDCatEstado", "pIDPais", "pCodigoPostal",
               "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio", {"pUsuario", From::NomUsuario}},
    .codes = {{-10001, "Ya existe el número de esa figura [figuras transporte]. "},
              {-10002, "No se pudo registrar la figura [figuras transporte]. "}},
    .defaultText = "Error desconocido. No se registró la figura transporte. ",
    .report = Report::BelowOne,
};

// Company, branch and user all come from From sources, so 12 values serve 15 params. Trucks and
// trailers share this procedure, and pTipoRegistro is the value that tells it which kind is being
// registered.
const stpw::Wrapper wAltaCamionRemCP{
    .procedure = "stpAltaCamionRemCP;1",
    .params = {"pTipoRegistro", "pNumCamion", "pMarca", "pPlaca", "pAnio", "pIDCatCPTipoPermiso", "pNumPermiso",
               "pIDCatCPConfigAuto", "pNomAseguradora", "pNumPoliza", "pIDCatCPSubtipoRem", "pIDChofer",
               {"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, {"pUsuario", From::NomUsuario}},
    .codes = {{-1045, "Debe estar seleccionado el tipo de registro. "},
              {-1046, "El número de camión debe ser mayor a 0 (cero). "},
              {-1047, "No se pudo insertar el registro del Camión o Remolque en la tabla [camiones remolques cp]. "},
              {-1048, "Ya está registrado un camión con ese número de placa. "}},
    .defaultText = "Hubo errores en el registro del camión o remolque, favor de consultar a su administrador de "
                   "sistemas. ",
    .report = Report::BelowOne,
};

// Four values for six params: the company and the user are filled from From sources. The code for
// a missing company, -101, therefore does not point to a value the caller passed.
const stpw::Wrapper wAltaCatCPAseguradoras{
    .procedure = "stpAltaCatCPAseguradoras;1",
    .params = {"pTipoSeguro", "pNomSeguro", "pNumPoliza", "pPrimaSeguro", {"pIDEmpresa", From::IDEmpresa},
               {"pUsuario", From::NomUsuario}},
    .codes = {{-101, "Debe estar seleccionada la empresa. "},
              {-102, "Debe estar seleccionado el tipo de seguro. "},
              {-103, "Debe estar seleccionado el nombre de seguro. "},
              {-104, "Debe estar seleccionado el número de póliza. "},
              {-105, "No se guardó el tipo de seguro. "}},
    .defaultText = "Error desconocido. No se registró la aseguradora. ",
    .report = Report::BelowOne,
};

}  // namespace

int Tfunc::IDFacturaCartaPorte(int idFactura) {
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT idfacturacartaporte FROM \"facturas carta porte\" WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    // Zero stands for both an invoice without a row and a row whose id is null, so callers can
    // test for 0 alone. The eof test must come first, because there is no current row to read a
    // field from otherwise. The query has no ORDER BY and relies on an invoice having one row.
    if (q.eof() || q.field(QStringLiteral("idfacturacartaporte")).isNull()) return 0;
    return q.field(QStringLiteral("idfacturacartaporte")).asInteger();
}

int Tfunc::AltaFacturaCartaPorte(int idFactura, const QString &version, bool transpInternac,
                                 const QString &entSalMerc, int idCatPaisOrigDest, int idCveTransporte,
                                 qv::Currency totalDistRecKm, qv::Currency pesoBrutoTotal,
                                 int idCatCPClaveUnidadPeso, qv::Currency pesoNetoTotal, int numTotalMerc,
                                 qv::Rate cargoPorTasa, int idAutoTransporte, const QString &idCCP) {
    // Stores the header only; the parts go through the four calls below, or all together through
    // AltaFacturaCartaPorteCompleta.
    return Ejecuta(wAltaFacturaCartaPorte,
                   {idFactura, version, transpInternac, entSalMerc, idCatPaisOrigDest, idCveTransporte,
                    totalDistRecKm, pesoBrutoTotal, idCatCPClaveUnidadPeso, pesoNetoTotal, numTotalMerc,
                    cargoPorTasa, idAutoTransporte, idCCP});
}

// The row is sent with the idFacturaCP and idFactura it holds, as in the other three single-row
// calls. Nothing is filled in here, so the caller must set both first.
int Tfunc::AltaFacturaCartaPorteUbi(const CartaPorteUbicacion &u) {
    return Ejecuta(wAltaFacturaCartaPorteUbi, argumentos(u));
}

int Tfunc::AltaFacturaCartaPorteMerc(const CartaPorteMercancia &m) {
    return Ejecuta(wAltaFacturaCartaPorteMerc, argumentos(m));
}

int Tfunc::AltaFacturaCartaPorteAuto(const CartaPorteAutotransporte &a) {
    return Ejecuta(wAltaFacturaCartaPorteAuto, argumentos(a));
}

int Tfunc::AltaFacturaCartaPorteFigura(const CartaPorteFigura &f) {
    return Ejecuta(wAltaFacturaCartaPorteFigura, argumentos(f));
}

// Sends the header and the rows of all four parts in one procedure call. The rows are packed
// first, and only if none of them has a complaint is the procedure run. A result below 1 is a
// refusal, with its text in MensajeError; -5 means that the rows were turned down here and nothing
// was sent.
int Tfunc::AltaFacturaCartaPorteCompleta(int idFactura, const QString &version, bool transpInternac,
                                         const QString &entSalMerc, int idCatPaisOrigDest, int idCveTransporte,
                                         qv::Currency totalDistRecKm, qv::Currency pesoBrutoTotal,
                                         int idCatCPClaveUnidadPeso, qv::Currency pesoNetoTotal, int numTotalMerc,
                                         qv::Rate cargoPorTasa, int idAutoTransporte, const QString &idCCP,
                                         const std::vector<CartaPorteUbicacion> &ubicaciones,
                                         const std::vector<CartaPorteMercancia> &mercancias,
                                         const std::vector<CartaPorteAutotransporte> &autotransportes,
                                         const std::vector<CartaPorteFigura> &figuras) {
    // Each row in its part's order, with the stored values its own wrapper
    // would hand the part's procedure.
    const stpw::Wrapper *const partes[] = {&wAltaFacturaCartaPorteUbi, &wAltaFacturaCartaPorteMerc,
                                           &wAltaFacturaCartaPorteAuto, &wAltaFacturaCartaPorteFigura};
    // Gathers the complaints of all rows, so that one attempt shows the user everything to
    // correct.
    QString vacios;
    qv::db::PackWriter out;
    // The total goes ahead of the rows and must equal the number of agrega calls below. Two
    // locations, one item of goods, one vehicle and one figure give 5.
    out.count(quint32(ubicaciones.size() + mercancias.size() + autotransportes.size() + figuras.size()));
    // Each part's names once, the first time one of its rows goes.
    bool nombres[std::size(partes)] = {};
    // Part numbers start at 1 and index partes with one subtracted, so the numbers in the loops
    // below must keep to the order of that array. The row is taken by value because its invoice id
    // is changed before packing.
    const auto agrega = [&](qint32 parte, auto renglon) {
        // The invoice of this call replaces whatever the row held, so rows cannot end up under
        // another invoice. idFacturaCP is passed on as it stands in the row.
        renglon.idFactura = idFactura;
        QString vacio;
        const ValoresEnOrden v = ValoresLlamadaEnOrden(*partes[parte - 1], argumentos(renglon), vacio);
        out.value(parte);
        // With two locations and one item of goods the pack reads: 3; 1, names, values; 1, values;
        // 2, names, values. The flag must be set only after this test, or the names of a part
        // would never be written.
        if (!nombres[parte - 1]) out.strings(v.nombres);
        nombres[parte - 1] = true;
        out.list(v.valores);
        vacios += vacio;
    };
    for (const CartaPorteUbicacion &u : ubicaciones) agrega(1, u);
    for (const CartaPorteMercancia &m : mercancias) agrega(2, m);
    for (const CartaPorteAutotransporte &a : autotransportes) agrega(3, a);
    for (const CartaPorteFigura &f : figuras) agrega(4, f);
    // This check comes after all the loops and before Ejecuta, so a complaint in the last figure
    // still stops the header from being stored. MensajeError is set by hand because Ejecuta, which
    // otherwise reports, is not reached.
    if (!vacios.isEmpty()) {
        MensajeError = vacios;
        return -5;
    }
    // The 0 only serves to construct the argument; its value is then replaced by the packed bytes.
    // They are taken after the last row, so they hold the full pack.
    stpw::Arg paquete(0);
    paquete.value = out.bytes();
    int parte = 0;
    // The last three values fill pFilas, pParte and pFila. The two zeros are starting values, and
    // pParte is read back as an output in the callback.
    const int r = Ejecuta(wAltaFacturaCartaPorteCompleta,
                          {idFactura, version, transpInternac, entSalMerc, idCatPaisOrigDest, idCveTransporte,
                           totalDistRecKm, pesoBrutoTotal, idCatCPClaveUnidadPeso, pesoNetoTotal, numTotalMerc,
                           cargoPorTasa, idAutoTransporte, idCCP, paquete, 0, 0},
                          [&parte](qv::db::StoredProc &sp) {
                              parte = int(sp.output(QStringLiteral("pParte")).asInt64());
                          });
    // Runs after Ejecuta so that it replaces the text chosen from the header's codes. With r at
    // -10001 and parte at 2, the message becomes the one about goods instead of the one about the
    // whole document. A parte of 0, or one above 4, names no wrapper, so the text left by Ejecuta
    // stays and partes is not indexed out of range.
    if (r < 1 && parte >= 1 && parte <= int(std::size(partes))) MensajeError = textoDe(*partes[parte - 1], r);
    return r;
}

// The values are listed here instead of in an argumentos overload, since this record goes to the
// company's catalogue and is not packed with an invoice.
int Tfunc::AltaFiguraTransporte(const FiguraTransporte &f) {
    return Ejecuta(wAltaFiguraTransporte,
                   {f.idCatCPFiguraTransporte, f.numFigura, f.rfcFigura, f.numLicencia, f.nombreFigura,
                    f.numRegIDTribFigura, f.idCatPais, f.calle, f.numExterior, f.numInterior, f.colonia, f.localidad,
                    f.referencia, f.municipio, f.estado, f.idCatEstado, f.idPais, f.codigoPostal, f.idCatCPColonia,
                    f.idCatCPLocalidad, f.idCatCPMunicipio});
}

// The checks named by the codes, such as a truck number above 0, are not made here; the values go
// on as given and a refusal comes back as a result below 1.
int Tfunc::AltaCamionRemCP(const QString &tipoRegistro, int numCamion, const QString &marca, const QString &placa,
                           int anio, int idCatCPTipoPermiso, const QString &numPermiso, int idCatCPConfigAuto,
                           const QString &nomAseguradora, const QString &numPoliza, int idCatCPSubtipoRem,
                           int idChofer) {
    return Ejecuta(wAltaCamionRemCP, {tipoRegistro, numCamion, marca, placa, anio, idCatCPTipoPermiso, numPermiso,
                                      idCatCPConfigAuto, nomAseguradora, numPoliza, idCatCPSubtipoRem, idChofer});
}

// The four values keep the order of the first four params; the two after them are filled in by the
// wrapper.
int Tfunc::AltaCatCPAseguradoras(const QString &tipoSeguro, const QString &nomSeguro, const QString &numPoliza,
                                 qv::Rate primaSeguro) {
    return Ejecuta(wAltaCatCPAseguradoras, {tipoSeguro, nomSeguro, numPoliza, primaSeguro});
}

// The values reach the statement bound, never pasted into its text, so a
// plate or permit with a quote is stored as typed.
int Tfunc::ActualizaNumPermisoCatCP(int idCatCPTipoPermiso, const QString &numPermiso) {
    // The company condition keeps the change to the rows of the current company, as the same
    // permit type can be held by others. An UPDATE adds no row, so the permit type must already be
    // in this table for the company.
    return EjecutaSql(QStringLiteral("UPDATE \"catcp tipopermiso empresa\" SET numpermiso = :n "
                                     "WHERE idcatcptipopermiso = :id AND idempresa = :e"),
                      {{"n", numPermiso}, {"id", idCatCPTipoPermiso}, {"e", dbmAdministrativo->IDEmpresa}});
}

// Plate and model year are written together, so a caller changing only one must pass the current
// value of the other. IDEmpresa is read at each call and follows the company set at that moment.
int Tfunc::ActualizaPlacaVMCatCP(int idCatCPConfigAuto, const QString &placaVM, int anioModeloVM) {
    return EjecutaSql(QStringLiteral("UPDATE \"catcp configautotransporte empresa\" SET placavm = :p, "
                                     "aniomodelovm = :a WHERE idcatcpconfigauto = :id AND idempresa = :e"),
                      {{"p", placaVM}, {"a", anioModeloVM}, {"id", idCatCPConfigAuto},
                       {"e", dbmAdministrativo->IDEmpresa}});
}

// Trailers are kept by subtype and have no model year here, so only the plate changes.
int Tfunc::ActualizaPlacaRemCatCP(int idCatCPSubtipoRem, const QString &placaRem) {
    return EjecutaSql(QStringLiteral("UPDATE \"catcp subtiporem empresa\" SET placarem = :p "
                                     "WHERE idcatcpsubtiporem = :id AND idempresa = :e"),
                      {{"p", placaRem}, {"id", idCatCPSubtipoRem}, {"e", dbmAdministrativo->IDEmpresa}});
}
