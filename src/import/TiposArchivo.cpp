/*
 * Lists the import types a company may pick, gives the column titles each type's sheet should
 * carry and checks a loaded sheet against them. The pick list in TiposArchivo and the title table
 * kPlantillas are separate and joined by the type's text alone, so a name has to be spelled the
 * same in both, accents included. RevisaTitulos gets its titles from Plantilla, which scans the
 * table, and names the first wrong column through LetraColumna. Nothing is remembered between
 * calls: the company is passed in again each time, as a key or as the esQuilmer flag.
 */
#include "import/TiposArchivo.h"

#include <initializer_list>

namespace qv::importacion {
namespace {

// A type whose sheet depends on the company has two rows with the same text, one General and one
// Quilmer; the other types have a single Ambas row that serves both.
enum class Variante { Ambas, General, Quilmer };

// Rows are filled in by braces, as a plain aggregate. That matters for `titulos`: an
// initializer_list does not own its strings' array, and the array lives as long as the table
// because the list is initialized directly in it. With a constructor taking the list, the array
// would be gone after the call.
struct PlantillaTipo {
    const char *tipo;
    Variante variante;
    std::initializer_list<const char *> titulos;
    // A template that is the first columns of another's.
    const char *de = nullptr;
    // How many titles to take from the front of the row named by `de`; read only when `de` is set.
    // "Facturas Transportes" takes 40 of the 42 titles of "Guías", ending at "ES CANCELADA" and
    // leaving out "SERIE" and "TIPO CAMBIO". A title inserted among those 40 shifts both types.
    int columnas = 0;
};

// "Productos" reads the IEPS amount, the price with IEPS, the SAT product or
// service key and the SAT unit key from columns 10 to 13: its template
// titles them so, and a workbook made from it puts the SAT key where the
// import reads it.
// clang-format off
const PlantillaTipo kPlantillas[] = {
    {"Fracción Arancelaria", Variante::Ambas, {"CLAVE FRACCION", "DESCRIPCION", "CLAVE UNIDAD ADUANA"}},
    {"Catálogo de Productos y Servicios", Variante::Ambas, {"CLAVE", "DESCRIPCION"}},
    {"Alta Producto Clave", Variante::Ambas, {"NOMPRODUCTO", "CLAVE"}},
    {"División", Variante::Ambas, {"CLAVE", "DESCRIPCION", "TIPO"}},
    {"Grupo", Variante::Ambas, {"CLAVE", "NOMGRUPO"}},
    {"Clase", Variante::Ambas, {"CLAVE", "NOMCLASE"}},
    {"Obtener nombres", Variante::Ambas, {"CLAVE", "PATERNO", "MATERNO", "NOMBRE", "NOMBRE COMPLETO"}},
    {"Obtener Info Facturas", Variante::Ambas, {"TIPO FACTURA", "SERIE", "NUM FACTURA", "NUM PROVEEDOR O NUM CLIENTE", "NOM PROVEEDOR O NOM CLIENTE", "RFC PROVEEDOR O RFC CLIENTE", "UUID"}},
    {"Agregar sucursales de compras", Variante::Ambas, {"IDFACTURA", "SUCURSAL", "IDSUCURSAL"}},
    {"Clientes", Variante::Quilmer, {"CLAVE", "ESTATUS", "NOMBRE", "RFC", "CALLE", "NUM. INTERIOR", "NUM. EXTERIOR", "COLONIA", "CODIGO POSTAL", "POBLACION", "MUNICIPIO", "ESTADO", "PAIS", "NACIONALIDAD", "REF. DE LA DIRECCIÓN", "TELÉFONO"}},
    {"Clientes", Variante::General, {"TIPO CLIENTE", "CLAVE", "RFC", "TIPO PERSONA", "PATERNO", "MATERNO", "NOMBRE", "NOMBRE COMPLETO (Opcional**)", "CALLE", "COLONIA", "NUM EXT", "NUM INT", "MUNICIPIO", "DELEGACION", "ESTADO", "C.P.", "TELEFONO", "EMAIL", "CVE ESTADO", "CVE PAIS", "CVE COLONIA", "CVE LOCALIDAD", "CVE MUNICIPIO", "CVE REGIMEN"}},
    {"Proveedores", Variante::Quilmer, {"CLAVE", "ESTATUS", "NOMBRE", "CALLE", "NUM INTERIOR", "RFC", "NUM EXTERIOR", "ENTRE CALLE 1", "ENTRE CALLE 2", "COLONIA", "CODIGO POSTAL", "POBLACION", "MUNICIPIO", "ESTADO", "CLAVE DE PAIS", "NACIONALIDAD", "TELEFONO"}},
    {"Proveedores", Variante::General, {"TIPO PROVEEDOR", "CLAVE", "RFC", "TIPO PERSONA", "PATERNO", "MATERNO", "NOMBRE", "NOMBRE COMPLETO (Opcional**)", "CALLE", "COLONIA", "NUM EXT", "NUM INT", "MUNICIPIO", "ESTADO", "PAIS", "C.P.", "TELEFONO", "TIENE SUCURSALES?"}},
    {"Vendedores", Variante::Ambas, {"NUM VENDEDOR", "PATERNO", "MATERNO", "NOMBRE", "NOM VENDEDOR", "TIPO PERSONA", "RFC", "CALLE", "NUM EXT", "NUM INT", "COLONIA", "CP", "LOCALIDAD", "ESTADO", "PAIS", "TIENE SUCURSALES", "ES MATRIZ", "TIPO COMISIÓN", "PORC COMISION", "CLAVE", "PASS", "FECHA"}},
    {"Facturas (Ventas)", Variante::Quilmer, {"TIPO", "CLAVE", "CLIENTE No.", "NOMBRE", "RFC CLIENTE", "ESTATUS", "FECHA ELABORACIÓN", "FECHA DE CREACION", "SUBTOTAL", "IVA", "IMPORTE TOTAL", "ES FACTURA DIGITAL", "SUCURSAL", "UUID"}},
    {"Facturas (Ventas)", Variante::General, {"SERIE", "CLAVE", "CLIENTE No.", "NOMBRE", "RFC CLIENTE", "ESTATUS", "FECHA ELABORACIÓN", "FECHA DE CREACION", "SUBTOTAL", "IVA", "IMPORTE TOTAL", "DESCUENTO", "ES FACTURA DIGITAL", "UUID", "Método de Pago (Pago en una sola exhibición, PUE, PPD) ", "Condiciones de Pago", "Forma Pago (Efectivo, Cheque, Transferencia) ", "NUM SUBCUENTA", "NOM SUBCUENTA O DESCRIPCION", "DESCRIPCION"}},
    {"Ventas Modificar Cliente", Variante::Ambas, {"SERIE", "CLAVE", "CLIENTE No.", "NOMBRE", "RFC CLIENTE"}},
    {"Cancelar facturas", Variante::Ambas, {"SERIE", "CLAVE", "ESELECTRONICA"}},
    {"Notas", Variante::Ambas, {"TIPO NOTA", "TIPO FACTURA", "SERIE", "NUM NOTA", "NUM CLIENTE O PROVEEDOR", "NOMBRE CLIENTE O PROVEEDOR", "RFC CLIENTE O PROVEEDOR", "ESTATUS", "FECHA", "SUBTOTAL", "IVA", "TOTAL", "ES NOTA ELECTRONICA", "UUID", "NUM FACTURA APLICADA", "ES FACTURA DIGITAL", "CANTIDAD APLICADA", "NOM SUCURSAL COMPRA"}},
    {"Compras", Variante::Ambas, {"TIPO", "CLAVE", "PROVEEDOR", "NOMBRE", "FECHA ELABORACIÓN", "SUBTOTAL", "I.V.A.", "IMPORTE TOTAL", "ES FACTURA DIGITAL", "UUID", "MONEDA", "TIPO CAMBIO", "SUCURSAL", "EJERCICIO", "MES", "ESTATUS", "RFC PROVEEDOR"}},
    {"Depósitos", Variante::Ambas, {"CTA BANCO", "FECHA", "IMPORTE", "NUM FICHA", "TIPO COBRO", "NUM COBRO", "BANCO COBRO", "SERIE FACTURA", "NUM FACTURA", "MES", "EJERCICIO"}},
    {"Cheques", Variante::Ambas, {"CTA BANCO", "FECHA", "TOTAL CHEQE", "TIPO CHEQUE", "NUM CHEQUE", "NUM TARJETA", "BENEFICIARIO", "CLAVE PROVEEDOR", "RFC PROVEEDOR", "FACTURA"}},
    {"Tab Prov 1", Variante::Ambas, {"RAZON SOCIAL", "SUCURSAL", "TIPO", "CLAVE", "CLIENTE", "NOMBRE", "RFC", "ESTATUS", "FECHA ELABORACION", "SUBTOTAL", "IVA", "TOTAL", "UUID"}},
    {"Tab Prov 2", Variante::Ambas, {"UUID", "RFC RECEPTOR", "NOMBRE RECEPTOR", "FECHA", "MONTO"}},
    {"Productos", Variante::Ambas, {"TIPO PRODUCTO", "NUMERO DE PRODUCTO", "CÓDIGO PRODUCTO", "DESCRIPCIÓN", "MARCA PRODUCTO", "FAMILIA", "UNIDAD MEDIDA", "NOMSUBCTAVENTAS", "PRECIO", "IEPS", "PRECIO CON IEPS", "CLAVE SAT", "CLAVE UNIDAD SAT"}},
    {"Productos precios", Variante::Ambas, {"CLAVE", "PRECIO", "FAMILIA", "MARCA_PRODUCTO", "UNIDAD", "DESCRIPCION"}},
    {"Ciudades", Variante::Ambas, {"Cve. CIUDAD", "Nom. CIUDAD", "GRUPO", "KMS", "Nom. ESTADO", "Cve. ESTADO"}},
    {"Tarifas Recolección y Entrega", Variante::Ambas, {"DE:", "HASTA:", "TARIFA RECOLECCION", "TARIFA ENTREGA"}},
    {"Tipos Recolección y Entrega", Variante::Ambas, {"TIPO RECOLECCION O ENTREGA:", "NUM RECOLECCION Y ENTREGA:", "NOMBRE RECOLECCION Y ENTREGA"}},
    {"Fracciones", Variante::Ambas, {"CLAVE", "DESCRIPCION:", "CLASE"}},
    {"Tarifas Fracciones", Variante::Ambas, {"Cve. CIUDAD", "CIUDAD", "GRUPO", "KMS", "1a.", "2a.", "3a.", "4a.", "5a."}},
    {"Permisionarios", Variante::Ambas, {"Cve. PERMISIONARIO", "NOMBRE", "% COMISION", "TIPO PERSONA", "RFC", "FECHA ALTA"}},
    {"Choferes", Variante::Ambas, {"TIPO CHOFER", "CLAVE", "RFC", "TIPO PERSONA", "PATERNO", "MATERNO", "NOMBRE", "NOMBRE COMPLETO (Opcional**)", "CALLE", "COLONIA", "NUM EXT", "NUM INT", "MUNICIPIO", "ESTADO", "C.P.", "TELEFONO"}},
    {"Camiones", Variante::Ambas, {"Cve. PERMISIONARIO", "PERMISIONARIO", "No. CAMION", "No. CHOFER", "Nom. CHOFER", "PLACAS", "MOTOR", "MARCA", "RFV", "MODELO", "FECHA"}},
    {"Informe de Carga", Variante::Ambas, {"NUM INFORME", "DESTINO", "ORIGEN", "PERMISIONARIO", "CAMION", "CHOFER"}},
    {"Informe de Carga Detalles", Variante::Ambas, {"NUM INFORME", "NUM GUIA"}},
    {"Guías", Variante::Ambas, {"No. GUIA", "FECHA", "Cve. ORIGEN", "No. REMITENTE", "Dom. REMITENTE", "Cve RECOLECCION", "No. FRACCION", "CLASE", "Cve. DESTINO", "No. DESTINATARIO", "Dom. DESTINATARIO", "Cve ENTREGA\t", "PESO (Kg)", "PESO ESTIMADO", "CUOTA X TONELADA", "VALOR DECLARADO", "Cve MANIOBRA", "TIPO COBRO", "Cve. PERMISIONARIO", "No. CAMION", "CHOFER", "FLETE", "SEGURO", "RECOLECCION", "ENTREGA", "MANIOBRA CARGA", "MANIOBRA DESCARGA", "AUTOPISTAS", "LIBRAMIENTOS", "TRANSBORDADORES", "OTROS", "DESCUENTO", "SUBTOTAL", "IVA", "IVA RETENIDO", "TOTAL", "VOLUMEN", "NOM REMITENTE", "NOM DESTINATARIO", "ES CANCELADA", "SERIE", "TIPO CAMBIO"}},
    {"Facturas Transportes", Variante::Ambas, {}, "Guías", 40},
};
// clang-format on

}  // namespace

// Keeps the order of the literals, which matters to both users: it is the order of the pick list
// and the column order of a template.
QStringList Textos(std::initializer_list<const char *> l) {
    QStringList r;
    for (const char *t : l) r << QString::fromUtf8(t);
    return r;
}

// The whole key has to match once trimmed and upper-cased: " quilmer " is accepted, "QUILMER 2" is
// not.
bool EsQUILMER(const QString &claveEmpresa) {
    return claveEmpresa.trimmed().toUpper() == QLatin1String("QUILMER");
}

// Builds the list in layers: one of two base lists, then additions for certain keys at the end. A
// key that is unknown or empty gets the general list alone.
QStringList TiposArchivo(const QString &claveEmpresa) {
    const QString clave = claveEmpresa.trimmed().toUpper();
    QStringList l;
    if (EsQUILMER(clave))
        l = Textos({"[Seleccione]", "Clientes", "Facturas (Ventas)", "Proveedores", "Compras", "Notas", "Tab Prov 1",
                    "Tab Prov 2"});
    else
        l = Textos({"[Seleccione]",
                    "CATCP Municipio",
                    "CATCP CodigosPostales",
                    "Fracción Arancelaria",
                    "Catálogo de Productos y Servicios",
                    "Alta Producto Clave",
                    "División",
                    "Grupo",
                    "Clase",
                    "Clientes",
                    "Clientes Vendedores",
                    "Proveedores",
                    "Vendedores",
                    "Facturas (Ventas)",
                    "Ventas Modificar Cliente",
                    "Cancelar facturas",
                    "Notas",
                    "Compras",
                    "Recibos",
                    "Depósitos",
                    "Cheques",
                    "Productos",
                    "Productos precios",
                    "Obtener nombres",
                    "Obtener Info Facturas",
                    "Agregar sucursales de compras"});
    // Neither key is QUILMER, so this entry always follows the general list.
    if (clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE")) l << QStringLiteral("Remisiones");
    // The carrier keys are compared whole, so a longer key that merely begins with "TRANSPORTES"
    // gets no freight types.
    for (const char *fletera : {"FLETERA", "AUTOTRANSPORTES", "TRANSPORTES", "TRANSPORTE"})
        if (clave == QLatin1String(fletera)) {
            l << Textos({"Ciudades", "Tarifas Recolección y Entrega", "Tipos Recolección y Entrega", "Fracciones",
                         "Tarifas Fracciones", "Permisionarios", "Choferes", "Camiones", "Informe de Carga",
                         "Informe de Carga Detalles", "Guías", "Facturas Transportes",
                         "Facturas Transportes Detalles"});
            // The four keys differ from one another, so one match is all there can be.
            break;
        }
    return l;
}

// Returns the titles of the first row that fits both the type's text and the company. The text is
// compared exactly, case and accents included, so the caller should pass the entry as TiposArchivo
// lists it.
QStringList Plantilla(const QString &tipo, bool esQuilmer) {
    for (const PlantillaTipo &p : kPlantillas) {
        if (tipo != QString::fromUtf8(p.tipo)) continue;
        // Skips the row meant for the other kind of company: with esQuilmer true the General row
        // of "Clientes" is passed over and the 16 titles of the Quilmer row are returned; with
        // false it is the other way round. An Ambas row is never skipped here.
        if (p.variante == (esQuilmer ? Variante::General : Variante::Quilmer)) continue;
        // The base row is looked up under the same esQuilmer, so a base with two variants would
        // give the right one. A row must not lead back to itself through `de`, or this call would
        // not end.
        if (p.de) return Plantilla(QString::fromUtf8(p.de), esQuilmer).mid(0, p.columnas);
        return Textos(p.titulos);
    }
    // An empty list also answers for "[Seleccione]" and for a misspelled type; RevisaTitulos then
    // has nothing to compare and accepts the sheet.
    return {};
}

// Walks the template, not the sheet, so a sheet with extra columns on the right passes and one
// that is too short fails at its first missing column.
QString RevisaTitulos(const QStringList &titulos, const QString &tipo, bool esQuilmer) {
    const QStringList plantilla = Plantilla(tipo, esQuilmer);
    for (int c = 0; c < plantilla.size(); ++c) {
        // A column beyond the end of the sheet counts as an empty title and appears as "" in the
        // message.
        const QString leido = c < titulos.size() ? titulos[c].trimmed() : QString();
        // Both sides are trimmed because some templates carry blanks of their own, such as the tab
        // after "Cve ENTREGA" in "Guías". Case is ignored but accents are not: "Descripción" does
        // not match "DESCRIPCION".
        if (leido.compare(plantilla[c].trimmed(), Qt::CaseInsensitive) == 0) continue;
        // The four texts go in through one arg() call, which replaces the markers in a single
        // pass; chained calls would also replace a "%3" that came from the sheet's own title. `c`
        // counts from 0 and LetraColumna from 1, hence the added one.
        return QStringLiteral(
                   "El título de la columna %1 del archivo es \"%2\" y debe ser \"%3\" para el tipo "
                   "\"%4\". Verifique el archivo; no se importó nada.")
            .arg(LetraColumna(c + 1), leido, plantilla[c].trimmed(), tipo);
    }
    return {};
}

// Column names have no zero digit, so 1 is subtracted before each division by 26. For 28: 27 % 26
// = 1 gives "B", then n = 27 / 26 = 1 gives "A" in front, "AB". For 52: 51 % 26 = 25 gives "Z",
// then n = 1 gives "AZ". Zero or a negative number gives an empty text.
QString LetraColumna(int columna) {
    QString r;
    for (int n = columna; n > 0; n = (n - 1) / 26) r.prepend(QChar(u'A' + (n - 1) % 26));
    return r;
}

}  // namespace qv::importacion
