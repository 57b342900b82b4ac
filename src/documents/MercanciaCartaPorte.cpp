/*
 * Gathers, in one pass, the complaints about a goods line before it joins the grid. The tests run
 * in a fixed order and none stops the rest, so the returned text holds every missing item at once
 * and an empty string means the line passed. The caller's window selects two of the wordings and
 * one closing test.
 */
#include "documents/MercanciaCartaPorte.h"

namespace qv::documents {

QString validaMercancia(const MercanciaCP &m, TextosMercancia textos) {
    QString r;
    // Appends rather than returns. The literals are UTF-8 and carry their own leading and trailing
    // spaces, which is what keeps neighbouring sentences apart in the joined text.
    const auto si = [&r](bool falla, const char *texto) {
        if (falla) r += QString::fromUtf8(texto);
    };
    const bool guia = textos == TextosMercancia::Guia;
    si(m.IDCatBienesTransp <= 0, " No está selecciondo el identificador de la clave de los bienes transportados. ");
    si(m.CveBienesTransp.isEmpty(), guia ? " No está selecciondaa la clave de los bienes transportados. "
                                         : " No está seleccionda la clave de los bienes transportados. ");
    si(m.NomBienesTransp.isEmpty(), guia ? " No está selecciondaa el nombre de los bienes transportados. "
                                         : " No está seleccionda el nombre de los bienes transportados. ");
    // An amount nobody captured still equals a default Currency, so <= catches it along with
    // negative ones; the weight below is tested the same way.
    si(m.CantidadMerc <= Currency(), " Debe capturar la cantidad de las mercancías. ");
    si(m.IDUnidadMerc <= 0, " No está selecciondo el identificador de la unidad de la mercancía. ");
    si(m.CveUnidadMerc.isEmpty(), " No está seleccionda la clave de la unidad de la mercancía. ");
    si(m.NomUnidadMerc.isEmpty(), " No está selecciondo el nombre de la unidad de la mercancía. ");
    // Key and packaging left over from an earlier answer are ignored once the flag is off.
    if (m.EsMatPeligroso) {
        si(m.IDCveMatPelig <= 0, " No está selecciondo el identificador de la clave de material peligroso. ");
        si(m.CveMatPelig.isEmpty(), " No está seleccionda la clave de material peligroso. ");
        si(m.IDTipoEmbalaje <= 0,
           " No está selecciondo el identificador del tipo de embalaje para el material peligroso. ");
        si(m.CveTipoEmbalaje.isEmpty(),
           " No está seleccionda la clave del tipo de embalaje para el  material peligroso. ");
    }
    si(m.PesoKgMerc <= Currency(), " Debe capturar el peso en kg de la mercancía. ");
    si(m.IDUnidadPeso <= 0, " No está selecciondo el identificador de la unidad peso de la mercancía. ");
    si(m.CveUnidadPeso.isEmpty(), " No está seleccionda la clave de la unidad peso de la mercancía. ");
    // The invoice repeats the goods unit's name after the weight unit.
    if (!guia) si(m.NomUnidadMerc.isEmpty(), " No está selecciondo el nombre de la unidad de la mercancía. ");
    return r;
}

}  // namespace qv::documents
