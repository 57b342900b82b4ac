// Lookups of the SAT catalogues (a key, a description or a unit name gives
// the catalogue row's id and a text of it), the default SAT keys of a
// document kind, the keys of an invoice's first line and the folio of a
// related CFDI; and the currencies and exchange rates of the company.
//
// The catalogue lookups search the whole catalogue: the company narrowing of
// the lists does not apply to a key that a document already carries.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"

namespace {

// Id of the row whose key equals the text (unchanged: no trimming, no case
// change), and optionally one text of it; 0 and the empty text when none.
int idPorClave(qv::db::Query &q, const QString &clave, const char *columnaID, QString *texto,
               const char *columnaTexto) {
    // The text is emptied before the key is bound, and both arrive by reference: a caller must not
    // pass the same QString as key and as output, or the search would run with an emptied key.
    if (texto) texto->clear();
    LecturaBusqueda l(q);
    // The placeholder is called :clave in every statement handed to this function, also where the
    // column compared is a description or a unit name. A new statement has to keep that name.
    l.bind("clave", clave);
    if (!l.abre(columnaID)) return 0;
    // columnaTexto is read only when texto is given, which is why the lookups that want just the
    // id can pass null for both.
    if (texto) *texto = l.texto(columnaTexto);
    return l.entero(columnaID);
}

}  // namespace

// Compares tipomoneda, whereas IDCatMonedaPorClave compares cvemoneda; the two take different
// texts for the same row and are not interchangeable.
int Tfunc::IDCatMonedaPorTipo(const QString &tipoMoneda) {
    return idPorClave(consulta(R"(SELECT idcatmoneda FROM vista_cat_moneda WHERE tipomoneda = :clave
ORDER BY idcatmoneda LIMIT 1)"),
                      tipoMoneda, "idcatmoneda", nullptr, nullptr);
}

int Tfunc::IDCatMonedaPorClave(const QString &cveMoneda) {
    return idPorClave(consulta(R"(SELECT idcatmoneda FROM vista_cat_moneda WHERE cvemoneda = :clave
ORDER BY idcatmoneda LIMIT 1)"),
                      cveMoneda, "idcatmoneda", nullptr, nullptr);
}

int Tfunc::IDCatTipoComprobante(const QString &clave, QString &descripcion) {
    // Read straight from its table in conta_general, not through a view like the catalogues around
    // it; the table name contains spaces and so needs the double quotes.
    return idPorClave(consulta(R"(SELECT idcattipocomprobante, descripcion FROM conta_general."cat tipo comprobante"
WHERE cvetipocomprobante = :clave ORDER BY idcattipocomprobante LIMIT 1)"),
                      clave, "idcattipocomprobante", &descripcion, "descripcion");
}

int Tfunc::IDCatTipoRelacion(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcattiporelacion, descripcion FROM vista_cat_tiporelacion
WHERE cvetiporelacion = :clave ORDER BY idcattiporelacion LIMIT 1)"),
                      clave, "idcattiporelacion", &descripcion, "descripcion");
}

int Tfunc::IDCatExportacion(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatexportacion, descripcion FROM vista_cat_exportacion
WHERE cveexportacion = :clave ORDER BY idcatexportacion LIMIT 1)"),
                      clave, "idcatexportacion", &descripcion, "descripcion");
}

int Tfunc::IDCatFormaPagoPorClave(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatformapago, descripcion FROM vista_cat_formapago
WHERE cveformapago = :clave ORDER BY idcatformapago LIMIT 1)"),
                      clave, "idcatformapago", &descripcion, "descripcion");
}

// The reverse of IDCatFormaPagoPorClave: the description goes in under the :clave placeholder and
// the key comes out as the text. The description has to equal the stored one exactly.
int Tfunc::IDCatFormaPagoPorDesc(const QString &descripcion, QString &clave) {
    return idPorClave(consulta(R"(SELECT idcatformapago, cveformapago FROM vista_cat_formapago
WHERE descripcion = :clave ORDER BY idcatformapago LIMIT 1)"),
                      descripcion, "idcatformapago", &clave, "cveformapago");
}

int Tfunc::IDCatMetodoPagoPorClave(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatmetodopago, descripcion FROM vista_cat_metodopago
WHERE cvemetodopago = :clave ORDER BY idcatmetodopago LIMIT 1)"),
                      clave, "idcatmetodopago", &descripcion, "descripcion");
}

// Reverse lookup as for the payment form: here descripcion is what is searched for and clave is
// the output, the opposite roles to IDCatMetodoPagoPorClave.
int Tfunc::IDCatMetodoPagoPorDesc(const QString &descripcion, QString &clave) {
    return idPorClave(consulta(R"(SELECT idcatmetodopago, cvemetodopago FROM vista_cat_metodopago
WHERE descripcion = :clave ORDER BY idcatmetodopago LIMIT 1)"),
                      descripcion, "idcatmetodopago", &clave, "cvemetodopago");
}

// Goes from the unit key to the unit name; IDCatClaveUnidadPorNombre goes the other way over the
// same view.
int Tfunc::IDCatClaveUnidad(const QString &clave, QString &nomUnidad) {
    return idPorClave(consulta(R"(SELECT idcatclaveunidad, nomunidad FROM vista_cat_claveunidad
WHERE claveunidad = :clave ORDER BY idcatclaveunidad LIMIT 1)"),
                      clave, "idcatclaveunidad", &nomUnidad, "nomunidad");
}

int Tfunc::IDCatProdServ(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatalogoprodserv, descripcion FROM vista_cat_claveprodserv
WHERE claveprodserv = :clave ORDER BY idcatalogoprodserv LIMIT 1)"),
                      clave, "idcatalogoprodserv", &descripcion, "descripcion");
}

int Tfunc::IDCatObjetoImp(const QString &clave, QString &nomObjetoImp) {
    return idPorClave(consulta(R"(SELECT idcatobjetoimp, nomobjetoimp FROM vista_cat_objetoimp
WHERE cveobjetoimp = :clave ORDER BY idcatobjetoimp LIMIT 1)"),
                      clave, "idcatobjetoimp", &nomObjetoImp, "nomobjetoimp");
}

int Tfunc::IDCatEstado(const QString &clave, QString &nomEstado) {
    return idPorClave(consulta(R"(SELECT idcatestado, nomestado FROM vista_cat_estado
WHERE cveestado = :clave ORDER BY idcatestado LIMIT 1)"),
                      clave, "idcatestado", &nomEstado, "nomestado");
}

int Tfunc::IDCatPais(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatpais, descripcion FROM vista_cat_pais
WHERE cvepais = :clave ORDER BY idcatpais LIMIT 1)"),
                      clave, "idcatpais", &descripcion, "descripcion");
}

int Tfunc::IDCatColoniaDeCP(const QString &clave, const QString &codigoPostal) {
    // The settlement is identified by its key together with the postal code, so with either one
    // missing the answer is 0 and no query is run.
    if (clave.isEmpty() || codigoPostal.isEmpty()) return 0;
    LecturaBusqueda l(consulta(R"(SELECT idcatcpcolonia FROM vista_catcp_colonias
WHERE clavecolonia = :clave AND clavecodpostal = :cp ORDER BY idcatcpcolonia LIMIT 1)"));
    l.bind("clave", clave).bind("cp", codigoPostal);
    return l.abre("idcatcpcolonia") ? l.entero("idcatcpcolonia") : 0;
}

int Tfunc::IDCatLocalidad(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatcplocalidad, descripcion FROM vista_catcp_localidad
WHERE cvelocalidad = :clave ORDER BY idcatcplocalidad LIMIT 1)"),
                      clave, "idcatcplocalidad", &descripcion, "descripcion");
}

int Tfunc::IDCatRegimenFiscal(const QString &clave, QString &descripcion) {
    return idPorClave(consulta(R"(SELECT idcatregimenfiscal, descripcion FROM vista_cat_regimenfiscal
WHERE cveregimen = :clave ORDER BY idcatregimenfiscal LIMIT 1)"),
                      clave, "idcatregimenfiscal", &descripcion, "descripcion");
}

void Tfunc::IDCatClaveUnidadPorNombre(const QString &nomUnidad, int &id, QString &claveUnidad) {
    // The id travels by reference here instead of as the result, but the contract is that of the
    // other lookups: a name not found sets id to 0 and leaves claveUnidad empty.
    id = idPorClave(consulta(R"(SELECT idcatclaveunidad, claveunidad FROM vista_cat_claveunidad
WHERE nomunidad = :clave ORDER BY idcatclaveunidad LIMIT 1)"),
                    nomUnidad, "idcatclaveunidad", &claveUnidad, "claveunidad");
}

void Tfunc::NomUnidadPorSinonimo(const QString &texto, QString &nomUnidad) {
    nomUnidad.clear();
    LecturaBusqueda l(consulta(R"(SELECT nomunidad FROM conta_general."unidades sinonimos"
WHERE TRIM(sinonimo) = :sinonimo ORDER BY idunidadsinonimo LIMIT 1)"));
    // The text is trimmed and put in capitals, while the column is just trimmed: " pza " is
    // searched for as "PZA". Where the database compares by letter case, a synonym has to be
    // stored in capitals to be found.
    l.bind("sinonimo", texto.trimmed().toUpper());
    // With no synonym nomUnidad stays empty; the original text is not handed back as a fallback,
    // so the caller decides what to do with it.
    if (l.abreFilas()) nomUnidad = l.texto("nomunidad");
}

bool Tfunc::BuscaClaveUnidadPorTag(const QString &texto, QString &nomUnidad, QString &claveUnidad, int &id) {
    nomUnidad.clear();
    claveUnidad.clear();
    id = 0;
    // The text is matched literally inside the tags ('%' and '_' in it are
    // not wildcards), in any letter case.
    LecturaBusqueda l(consulta(R"(SELECT idcatclaveunidad, claveunidad, nomunidad FROM vista_cat_claveunidad
WHERE UPPER(tags) LIKE :patron ESCAPE '\' ORDER BY idcatclaveunidad LIMIT 1)"));
    // Both the tags and the text are put in capitals, which is what makes the match ignore letter
    // case. The ESCAPE character of the statement and the one patronContiene puts before wildcards
    // must remain the same. When several units carry the tag, the lowest idcatclaveunidad wins.
    l.bind("patron", TfuncBusquedas::patronContiene(texto.toUpper()));
    if (!l.abre("idcatclaveunidad")) return false;
    nomUnidad = l.texto("nomunidad");
    claveUnidad = l.texto("claveunidad");
    id = l.entero("idcatclaveunidad");
    return true;
}

// Proposes a SAT key by example: it takes the one already given to a product of the same company
// with exactly this description. Products without a key are skipped in the statement itself, so if
// product 5 has none and product 9 has one, product 9 supplies it. Without that condition the
// LIMIT would stop at product 5.
void Tfunc::ProdServPorDescProducto(const QString &descripcion, int &id, QString &claveProdServ) {
    id = 0;
    claveProdServ.clear();
    LecturaBusqueda l(consulta(R"(SELECT idcatalogoprodserv, claveprodserv FROM vista_productos_datos_completos
WHERE descripcion = :descripcion AND idcatalogoprodserv IS NOT NULL AND idempresa = :idempresa
ORDER BY idproducto LIMIT 1)"));
    l.bind("descripcion", descripcion).bind("idempresa", sesionBusqueda().IDEmpresa);
    if (!l.abre("idcatalogoprodserv")) return;
    id = l.entero("idcatalogoprodserv");
    claveProdServ = l.texto("claveprodserv");
}

// Gives the keys registered for a document kind, found by its exact name. True says that a row
// exists, not that each of its five keys has a value, so callers still have to check the ones they
// use.
bool Tfunc::DatosSATComprobante(const QString &nomComprobante, QString &claveProdServ, QString &claveUnidad,
                                QString &cveFormaPago, QString &cveMetodoPago, QString &cveMoneda) {
    claveProdServ.clear();
    claveUnidad.clear();
    cveFormaPago.clear();
    cveMetodoPago.clear();
    cveMoneda.clear();
    LecturaBusqueda l(consulta(R"(SELECT idcatdatossat, claveprodserv, claveunidad, cveformapago, cvemetodopago,
       cvemoneda
FROM conta_general."cat datos sat" WHERE nomcomprobante = :nombre ORDER BY idcatdatossat LIMIT 1)"));
    l.bind("nombre", nomComprobante);
    if (!l.abre("idcatdatossat")) return false;
    claveProdServ = l.texto("claveprodserv");
    claveUnidad = l.texto("claveunidad");
    cveFormaPago = l.texto("cveformapago");
    cveMetodoPago = l.texto("cvemetodopago");
    cveMoneda = l.texto("cvemoneda");
    return true;
}

// The first line is the one with the lowest idfacturadetalle. An invoice without lines gives false
// and three empty texts.
bool Tfunc::ClavesSATPrimerDetalle(int idFactura, QString &claveProdServ, QString &claveUnidad, QString &nomUnidad) {
    claveProdServ.clear();
    claveUnidad.clear();
    nomUnidad.clear();
    LecturaBusqueda l(consulta(R"(SELECT idfacturadetalle, claveprodserv, claveunidad, nomunidad
FROM vista_facturas_detalles WHERE idfactura = :id ORDER BY idfacturadetalle LIMIT 1)"));
    l.bind("id", idFactura);
    if (!l.abre("idfacturadetalle")) return false;
    claveProdServ = l.texto("claveprodserv");
    claveUnidad = l.texto("claveunidad");
    nomUnidad = l.texto("nomunidad");
    return true;
}

QString Tfunc::FolioFacturaRelacionada(int idFactura, int idTipoRelacion, const QString &cveTipoRelacion) {
    // A relation type id of 0 or less and a blank key leave the relation
    // type open.
    LecturaBusqueda l(
        consulta(R"(SELECT idfactura, idfacturarel, serie, numfactura FROM vista_facturas_cfdi_relacionados
WHERE idfactura = :id
  AND (:idtipo <= 0 OR idcattiporelacion = :idtipo)
  AND (:clave = '' OR cvetiporelacion = :clave)
ORDER BY idfacturacfdirel LIMIT 1)"));
    // A key made of blanks is turned into the text that the second condition of the statement
    // tests for, so it opens the relation type just as a missing key does. A key with content goes
    // through untrimmed and has to equal the stored one.
    const QString clave = cveTipoRelacion.trimmed().isEmpty() ? QString(QLatin1String("")) : cveTipoRelacion;
    // idtipo and clave each appear twice in the statement but are bound once, by name. When both
    // are given, both conditions must hold, so an id and a key of different relation types find
    // nothing.
    l.bind("id", idFactura).bind("idtipo", idTipoRelacion).bind("clave", clave);
    if (!l.abre("idfactura")) return {};
    // Series and number are trimmed and then joined with no separator: "A " and "125" give "A125".
    // With several related documents, the one with the lowest idfacturacfdirel is used.
    return l.texto("serie").trimmed() + l.texto("numfactura").trimmed();
}

// --- Currencies and exchange rates ----------------------------------------------

const char *const sqlSimboloMoneda = R"(SELECT idmoneda, simbolo FROM vista_monedas WHERE tipomoneda = :tipo
ORDER BY idmoneda LIMIT 1)";

// Takes the currency by its type and gives an empty text for one that is not found, so a missing
// symbol and an unknown currency look the same to the caller.
QString Tfunc::SimboloMoneda(const QString &tipoMoneda) {
    LecturaBusqueda l(consulta(sqlSimboloMoneda));
    l.bind("tipo", tipoMoneda);
    return l.abre("idmoneda") ? l.texto("simbolo") : QString();
}

QString Tfunc::TipoMonedaPorID(int idMoneda) {
    LecturaBusqueda l(consulta("SELECT idmoneda, tipomoneda FROM vista_monedas WHERE idmoneda = :id"));
    l.bind("id", idMoneda);
    return l.abre("idmoneda") ? l.texto("tipomoneda") : QString();
}

qv::Rate Tfunc::TipoCambioDia(int idMoneda, const QDate &fecha) {
    // The rate registered for that day, whatever hour it was stored with.
    LecturaBusqueda l(consulta(R"(SELECT tipocambio FROM vista_tipos_cambio
WHERE idmoneda = :idmoneda AND fecha >= :dia AND fecha < :diasiguiente
ORDER BY fecha, idtipocambio LIMIT 1)"));
    // The interval includes the start of the day and excludes the start of the next: for 31
    // December it runs up to, but not including, 1 January. addDays takes care of the change of
    // month and year. If a day holds several rates, the earliest is returned.
    l.bind("idmoneda", idMoneda).bind("dia", fecha).bind("diasiguiente", fecha.addDays(1));
    // A day without a rate gives a default qv::Rate; no rate of a neighbouring day is taken in its
    // place.
    return l.abre("tipocambio") ? l.tasa("tipocambio") : qv::Rate();
}

// Returns the last rate registered in the month: with rates on days 3, 17 and 28, that of day 28.
// The order is the reverse of TipoCambioDia, which takes the first of its day, and idtipocambio
// settles ties in the same direction.
qv::Rate Tfunc::TipoCambioMes(int idMoneda, int ejercicio, int mes) {
    LecturaBusqueda l(consulta(R"(SELECT tipocambio FROM vista_tipos_cambio
WHERE idmoneda = :idmoneda AND year(fecha) = :ejercicio AND month(fecha) = :mes
ORDER BY fecha DESC, idtipocambio DESC LIMIT 1)"));
    l.bind("idmoneda", idMoneda).bind("ejercicio", ejercicio).bind("mes", mes);
    return l.abre("tipocambio") ? l.tasa("tipocambio") : qv::Rate();
}
