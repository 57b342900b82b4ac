/*
 * Turns the import type chosen for a run into the routine that handles it, and gives those
 * routines shared helpers. The helpers group adjacent rows into one document, find suppliers, and
 * cache period and RFC answers in the object, so repeated rows do not repeat the lookup.
 */
#include "import/ImportacionDocumentos.h"

#include "data/Tfunc.h"

namespace qv::importacion {

ImportacionDocumentos::ImportacionDocumentos(Importacion &corrida) : i_(corrida) {}

bool ImportacionDocumentos::TieneRutina(const QString &tipo) {
    return tipo == u"Compras" || tipo == u"Cheques" || tipo == u"Depósitos" || tipo == u"Notas" ||
           tipo == u"Facturas (Ventas)" || tipo == u"Ventas Modificar Cliente" || tipo == u"Cancelar facturas";
}

// With keys A, A, blank, B in rows 1 to 4, row 1 returns false; row 2 skips the blank, meets B and
// returns true with `primera` = 1. Only adjacent rows group: an A after B starts another document.
// `primera` is left unset on false.
bool ImportacionDocumentos::UltimaFila(int fila, const std::function<QString(int)> &llave, int &primera,
                                       bool abreNivel) const {
    const QString esta = llave(fila);
    int siguiente = fila + 1;
    while (siguiente <= i_.archivo_->filas && i_.filaEnBlanco(siguiente)) ++siguiente;
    if (siguiente <= i_.archivo_->filas && llave(siguiente) == esta) return false;
    primera = fila;
    for (int r = fila - 1; r >= 1; --r) {
        if (i_.filaEnBlanco(r)) continue;
        if (llave(r) != esta) break;
        primera = r;
    }
    if (abreNivel) i_.abreNivel();
    return true;
}

QString ImportacionDocumentos::PeriodoCerrado(int ejercicio, int mes) {
    auto p = periodos_.constFind({ejercicio, mes});
    if (p == periodos_.constEnd()) {
        Tfunc &f = i_.f_;
        // A refusal without text is stored as empty but not null, since null means open; test the
        // result with isNull(), not isEmpty().
        p = periodos_.insert({ejercicio, mes}, f.ValidaPeriodoAbierto(ejercicio, mes)
                                                   ? QString()
                                                   : (f.MensajeError.isNull() ? QStringLiteral("") : f.MensajeError));
    }
    return *p;
}

int ImportacionDocumentos::RFCCliente(int idCliente) {
    auto r = rfcsCliente_.constFind(idCliente);
    if (r == rfcsCliente_.constEnd()) r = rfcsCliente_.insert(idCliente, i_.f_.IDRFCCliente(idCliente));
    return *r;
}

int ImportacionDocumentos::ProveedorBienes(int numero, const QString &rfc, const QString &nombre, int idMoneda,
                                           int &cuenta) const {
    const QString bienes = QStringLiteral("Bienes");
    cuenta = 0;
    int id = 0;
    // No fallback: a number that finds nothing gives 0 even when the row also has an RFC.
    if (numero > 0)
        id = i_.f_.IDProveedorPorNum(numero, idMoneda, bienes, cuenta);
    else if (!rfc.isEmpty())
        id = i_.f_.IDProveedorPorRFC(rfc, idMoneda, bienes, cuenta);
    else if (!nombre.isEmpty())
        id = i_.f_.IDProveedorPorNombre(nombre, idMoneda, bienes, cuenta);
    if (id <= 0) cuenta = 0;
    return std::max(0, id);
}

// These names must match those in TieneRutina, accents included; any other ends as SinRutina.
FinImportacion ImportacionDocumentos::Ejecuta(const QString &tipo) {
    if (tipo == u"Compras") return Compras();
    if (tipo == u"Cheques") return Cheques();
    if (tipo == u"Depósitos") return Depositos();
    if (tipo == u"Notas") return Notas();
    if (tipo == u"Ventas Modificar Cliente") return CambiosVentas(false);
    if (tipo == u"Cancelar facturas") return CambiosVentas(true);
    if (tipo == u"Facturas (Ventas)") return i_.estado_.EsQUILMER ? VentasQuilmer() : Ventas();
    return FinImportacion::SinRutina;
}

}  // namespace qv::importacion
