/*
 * Finds the row of a fixed country table that a free text names and copies it out as a PaisDIOT.
 * Table names and query go through the same normalisation, so they meet on equal keys. An index of
 * three hashes, by name, by two-letter code and by three-letter code, is built from the table at
 * the first lookup with a usable text and kept from then on; its values are pointers into the
 * table. A lookup tries names before codes, and a text that meets no key gives an empty optional.
 */
#include "taxes/PaisesDIOT.h"

#include <QHash>

namespace qv::taxes {

namespace {

// The SAT's countries for the third-party return: the two-letter code of
// the catalogue of the returns up to 2024 (mostly ISO 3166 alpha-2, but not
// all: Germany is "DD", Belize "BL", the former USSR "SU", the former
// Yugoslavia "YU"), the ISO 3166 alpha-3 code of the returns from 2025 (none
// for the catalogue's entries that are no country of today: those go as
// "ZZZ"), the Spanish name, the nationality and other names it goes by.
// A country of today that the old catalogue grouped (Russia, Croatia, the
// Czech Republic) carries the group's code.
struct Fila {
    // No field may be null: an absent value is "", because the first character of `tres` is read
    // without a null test. `otros` holds any number of names parted by "|". The codes are plain
    // ASCII and read as Latin-1, while the names hold accents and must be read as UTF-8.
    // `nacionalidad` is handed back but not indexed, so "Alemana" finds nothing.
    const char *dos, *tres, *nombre, *nacionalidad, *otros;
};

// Row order matters where rows share a two-letter code: Rusia stands first of the "SU" rows, so
// "SU" typed alone gives Rusia, while "Estonia" typed by name gives its own row, "SU" with "EST".
// A new spelling needs an entry in `otros` only when it still differs after clave and sinPrefijo;
// accents, case and one listed prefix need none. "EUA" and "E U A" are both listed because a blank
// between letters makes another key.
const Fila kPaises[] = {
    {"AD", "AND", "Andorra", "", "Principado de Andorra"},
    {"AE", "ARE", "Emiratos Árabes Unidos", "", ""},
    {"AF", "AFG", "Afganistán", "", ""},
    {"AG", "ATG", "Antigua y Barbuda", "", "Antigua y Bermuda"},
    {"AI", "AIA", "Anguila", "", "Isla Anguilla"},
    {"AL", "ALB", "Albania", "", "República de Albania"},
    {"AN", "CUW", "Curazao", "", ""},
    {"AN", "SXM", "San Martín (Países Bajos)", "", "Sint Maarten"},
    {"AN", "", "Antillas Neerlandesas", "", ""},
    {"AO", "AGO", "Angola", "", "República de Angola"},
    {"AQ", "ATA", "Antártida", "", "Antártica"},
    {"AR", "ARG", "Argentina", "Argentina", ""},
    {"AS", "ASM", "Samoa Americana", "", ""},
    {"AT", "AUT", "Austria", "Austriaca", ""},
    {"AU", "AUS", "Australia", "Australiana", ""},
    {"AW", "ABW", "Aruba", "", ""},
    {"AX", "SHN", "Ascensión", "", ""},
    {"AZ", "PRT", "Islas Azores", "", "Azores"},
    {"BB", "BRB", "Barbados", "", ""},
    {"BD", "BGD", "Bangladés", "", "Bangladesh"},
    {"BE", "BEL", "Bélgica", "Belga", ""},
    {"BF", "BFA", "Burkina Faso", "", ""},
    {"BG", "BGR", "Bulgaria", "", ""},
    {"BH", "BHR", "Baréin", "", "Bahrein|Estado de Bahrein"},
    {"BI", "BDI", "Burundi", "", ""},
    {"BJ", "BEN", "Benín", "", "Benin"},
    {"BL", "BLZ", "Belice", "Beliceña", ""},
    {"BM", "BMU", "Bermudas", "", ""},
    {"BN", "BRN", "Brunéi", "", "Brunei Darussalam"},
    {"BO", "BOL", "Bolivia", "Boliviana", ""},
    {"BR", "BRA", "Brasil", "Brasileña", ""},
    {"BS", "BHS", "Bahamas", "", "Commonwealth de las Bahamas"},
    {"BT", "BTN", "Bután", "", "Buthan"},
    {"BU", "MMR", "Birmania", "", "Burma|Myanmar"},
    {"BV", "BVT", "Isla Bouvet", "", ""},
    {"BW", "BWA", "Botsuana", "", "Botswana"},
    {"BY", "BLR", "Bielorrusia", "", "Belarús"},
    {"CA", "CAN", "Canadá", "Canadiense", ""},
    {"CC", "CCK", "Islas Cocos", "", "Isla de Cocos o Kelling"},
    {"CD", "ESP", "Islas Canarias", "", "Canarias"},
    {"CE", "CXR", "Isla de Christmas", "", ""},
    {"CF", "CAF", "República Centroafricana", "", "República Centro Africana"},
    {"CG", "COG", "Congo", "", ""},
    {"CH", "CHE", "Suiza", "Suiza", ""},
    {"CI", "CIV", "Costa de Marfil", "", ""},
    {"CK", "COK", "Islas Cook", "", ""},
    {"CL", "CHL", "Chile", "Chilena", ""},
    {"CM", "CMR", "Camerún", "", ""},
    {"CN", "CHN", "China", "China", ""},
    {"CO", "COL", "Colombia", "Colombiana", ""},
    {"CP", "ITA", "Campione d'Italia", "", ""},
    {"CR", "CRI", "Costa Rica", "Costarricense", "República de Costa Rica"},
    {"CS", "CZE", "República Checa", "", "Chequia"},
    {"CS", "SVK", "Eslovaquia", "", "República Eslovaca"},
    {"CU", "CUB", "Cuba", "Cubana", ""},
    {"CV", "CPV", "Cabo Verde", "", "República de Cabo Verde"},
    {"CX", "CXR", "Isla de Navidad", "", ""},
    {"CY", "CYP", "Chipre", "", "República de Chipre"},
    {"DD", "DEU", "Alemania", "Alemana", ""},
    {"DJ", "DJI", "Yibuti", "", "Djibouti|República de Djibouti"},
    {"DK", "DNK", "Dinamarca", "Danesa", ""},
    {"DM", "DOM", "República Dominicana", "Dominicana", ""},
    {"DN", "DMA", "Dominica", "", "Commonwealth de Dominica"},
    {"DZ", "DZA", "Argelia", "", ""},
    {"EC", "ECU", "Ecuador", "Ecuatoriana", ""},
    {"EG", "EGY", "Egipto", "", ""},
    {"EH", "ESH", "Sahara Occidental", "", "Sahara del Oeste"},
    {"EO", "WSM", "Samoa", "", "Estado Independiente de Samoa Occidental|Samoa Occidental"},
    {"ES", "ESP", "España", "Española", ""},
    {"ET", "ETH", "Etiopía", "", ""},
    {"FI", "FIN", "Finlandia", "Finlandesa", ""},
    {"FJ", "FJI", "Fiyi", "", "Fiji"},
    {"FK", "FLK", "Islas Malvinas", "", ""},
    {"FM", "FSM", "Micronesia", "", ""},
    {"FO", "FRO", "Islas Feroe", "", "Islas Faroe"},
    {"FR", "FRA", "Francia", "Francesa", ""},
    {"GA", "GAB", "Gabón", "", ""},
    {"GB", "GBR", "Reino Unido", "Británica", "Gran Bretaña|Gran Bretaña (Reino Unido)|Inglaterra"},
    {"GD", "GRD", "Granada", "", ""},
    {"GF", "GUF", "Guayana Francesa", "", "Guyana Francesa"},
    {"GH", "GHA", "Ghana", "", ""},
    {"GI", "GIB", "Gibraltar", "", ""},
    {"GJ", "GRL", "Groenlandia", "", ""},
    {"GM", "GMB", "Gambia", "", ""},
    {"GN", "GIN", "Guinea", "", ""},
    {"GP", "GLP", "Guadalupe", "", ""},
    {"GQ", "GNQ", "Guinea Ecuatorial", "", ""},
    {"GR", "GRC", "Grecia", "Griega", ""},
    {"GT", "GTM", "Guatemala", "Guatemalteca", ""},
    {"GU", "GUM", "Guam", "", ""},
    {"GW", "GNB", "Guinea-Bisáu", "", "Guinea Bissau"},
    {"GY", "GUY", "Guyana", "", "República de Guyana"},
    {"GZ", "JEY", "Jersey", "", ""},
    {"GZ", "GGY", "Guernsey", "", "Guernesey|Islas del Canal"},
    {"HK", "HKG", "Hong Kong", "", ""},
    {"HM", "HMD", "Islas Heard y McDonald", "", "Islas Heard and Mc Donald"},
    {"HN", "HND", "Honduras", "Hondureña", "República de Honduras"},
    {"HT", "HTI", "Haití", "", ""},
    {"HU", "HUN", "Hungría", "Húngara", ""},
    {"ID", "IDN", "Indonesia", "", ""},
    {"IE", "IRL", "Irlanda", "Irlandesa", ""},
    {"IH", "IMN", "Isla de Man", "", "Isla del Hombre"},
    {"IL", "ISR", "Israel", "Israelí", ""},
    {"IN", "IND", "India", "India", ""},
    {"IO", "IOT", "Territorio Británico del Océano Índico", "", ""},
    {"IP", "", "Islas Pacífico", "", ""},
    {"IQ", "IRQ", "Irak", "", "Iraq"},
    {"IR", "IRN", "Irán", "", ""},
    {"IS", "ISL", "Islandia", "", ""},
    {"IT", "ITA", "Italia", "Italiana", ""},
    {"JM", "JAM", "Jamaica", "", ""},
    {"JO", "JOR", "Jordania", "", "Reino Hachemita de Jordania"},
    {"JP", "JPN", "Japón", "Japonesa", ""},
    {"KE", "KEN", "Kenia", "", ""},
    {"KH", "KHM", "Camboya", "", "Campuchea Democrática"},
    {"KI", "KIR", "Kiribati", "", ""},
    {"KM", "COM", "Comoras", "", "Comoros"},
    {"KN", "KNA", "San Cristóbal y Nieves", "", "San Kitts"},
    {"KP", "PRK", "Corea del Norte", "", "República Democrática de Corea"},
    {"KR", "KOR", "Corea del Sur", "Coreana", "República de Corea|Corea"},
    {"KW", "KWT", "Kuwait", "", "Estado de Kuwait"},
    {"KY", "CYM", "Islas Caimán", "", ""},
    {"LA", "LAO", "Laos", "", "República Democrática de Laos"},
    {"LB", "LBN", "Líbano", "", ""},
    {"LC", "LCA", "Santa Lucía", "", ""},
    {"LI", "LIE", "Liechtenstein", "", "Principado de Liechtenstein"},
    {"LK", "LKA", "Sri Lanka", "", "República Socialista Democrática de Sri Lanka"},
    {"LN", "MYS", "Labuán", "", ""},
    {"LR", "LBR", "Liberia", "", "República de Liberia"},
    {"LS", "LSO", "Lesoto", "", "Lesotho"},
    {"LU", "LUX", "Luxemburgo", "", "Gran Ducado de Luxemburgo"},
    {"LY", "LBY", "Libia", "", ""},
    {"MA", "MAR", "Marruecos", "", ""},
    {"MC", "MCO", "Mónaco", "", "Principado de Mónaco"},
    {"MD", "PRT", "Madeira", "", ""},
    {"MG", "MDG", "Madagascar", "", ""},
    {"MH", "MHL", "Islas Marshall", "", "República de las Islas Marshall"},
    {"ML", "MLI", "Malí", "", ""},
    {"MN", "MNG", "Mongolia", "", ""},
    {"MO", "MAC", "Macao", "", ""},
    {"MP", "MNP", "Islas Marianas del Norte", "", "Islas Marianas del Noreste"},
    {"MQ", "MTQ", "Martinica", "", ""},
    {"MR", "MRT", "Mauritania", "", ""},
    {"MS", "MSR", "Montserrat", "", "Monserrat"},
    {"MT", "MLT", "Malta", "", ""},
    {"MU", "MUS", "Mauricio", "", "República de Mauricio"},
    {"MV", "MDV", "Maldivas", "", "República de Maldivas"},
    {"MW", "MWI", "Malaui", "", "Malawi"},
    {"MY", "MYS", "Malasia", "", ""},
    {"MZ", "MOZ", "Mozambique", "", ""},
    {"NA", "NAM", "Namibia", "", "República de Namibia"},
    {"NC", "NCL", "Nueva Caledonia", "", ""},
    {"NE", "NER", "Níger", "", ""},
    {"NF", "NFK", "Isla Norfolk", "", "Isla de Norfolk"},
    {"NG", "NGA", "Nigeria", "", ""},
    {"NI", "NIC", "Nicaragua", "Nicaragüense", ""},
    {"NL", "NLD", "Países Bajos", "Neerlandesa", "Holanda"},
    {"NO", "NOR", "Noruega", "Noruega", ""},
    {"NP", "NPL", "Nepal", "", ""},
    {"NR", "NRU", "Nauru", "", "República de Nauru"},
    {"NT", "", "Zona Neutral", "", ""},
    {"NU", "NIU", "Niue", "", ""},
    {"NV", "KNA", "Nevis", "", ""},
    {"NZ", "NZL", "Nueva Zelanda", "Neozelandesa", "Nueva Zelandia"},
    {"OM", "OMN", "Omán", "", "Sultanía de Omán"},
    {"PA", "PAN", "Panamá", "Panameña", "República de Panamá"},
    {"PE", "PER", "Perú", "Peruana", ""},
    {"PF", "PYF", "Polinesia Francesa", "", ""},
    {"PG", "PNG", "Papúa Nueva Guinea", "", ""},
    {"PH", "PHL", "Filipinas", "Filipina", ""},
    {"PK", "PAK", "Pakistán", "", ""},
    {"PL", "POL", "Polonia", "Polaca", ""},
    {"PM", "SPM", "San Pedro y Miquelón", "", "Isla de San Pedro y Miguelón"},
    {"PN", "PCN", "Pitcairn", "", ""},
    {"PR", "PRI", "Puerto Rico", "Puertorriqueña", "Estado Libre Asociado de Puerto Rico"},
    {"PT", "PRT", "Portugal", "Portuguesa", ""},
    {"PU", "", "Patau", "", ""},
    {"PW", "PLW", "Palaos", "", "Palau"},
    {"PY", "PRY", "Paraguay", "Paraguaya", ""},
    {"QA", "QAT", "Catar", "", "Qatar|Estado de Quatar"},
    {"QB", "IRN", "Isla Qeshm", "", ""},
    {"RE", "REU", "Reunión", "", ""},
    {"RO", "ROU", "Rumania", "", "Rumanía"},
    {"RW", "RWA", "Ruanda", "", "Rhuanda"},
    {"SA", "SAU", "Arabia Saudita", "", ""},
    {"SB", "SLB", "Islas Salomón", "", ""},
    {"SC", "SYC", "Seychelles", "", "Seychelles Islas|República de Seychelles"},
    {"SD", "SDN", "Sudán", "", ""},
    {"SE", "SWE", "Suecia", "Sueca", ""},
    {"SG", "SGP", "Singapur", "", ""},
    {"SH", "SHN", "Santa Elena", "", ""},
    {"SI", "SJM", "Svalbard", "", "Archipiélago de Svalbard|Islas Svalbard and Jan Mayen"},
    {"SK", "GGY", "Sark", "", ""},
    {"SL", "SLE", "Sierra Leona", "", ""},
    {"SM", "SMR", "San Marino", "", "Serenísima República de San Marino"},
    {"SN", "SEN", "Senegal", "", ""},
    {"SO", "SOM", "Somalia", "", ""},
    {"SR", "SUR", "Surinam", "", ""},
    {"ST", "STP", "Santo Tomé y Príncipe", "", "Sao Tome and Príncipe"},
    {"SU", "RUS", "Rusia", "Rusa", "Federación de Rusia"},
    {"SU", "KAZ", "Kazajistán", "", ""},
    {"SU", "UZB", "Uzbekistán", "", ""},
    {"SU", "TKM", "Turkmenistán", "", ""},
    {"SU", "KGZ", "Kirguistán", "", ""},
    {"SU", "TJK", "Tayikistán", "", ""},
    {"SU", "GEO", "Georgia", "", ""},
    {"SU", "ARM", "Armenia", "", ""},
    {"SU", "AZE", "Azerbaiyán", "", ""},
    {"SU", "MDA", "Moldavia", "", ""},
    {"SU", "LTU", "Lituania", "", ""},
    {"SU", "LVA", "Letonia", "", ""},
    {"SU", "EST", "Estonia", "", ""},
    {"SV", "SLV", "El Salvador", "Salvadoreña", ""},
    {"SY", "SYR", "Siria", "", ""},
    {"SZ", "SWZ", "Esuatini", "", "Suazilandia|Reino de Swazilandia"},
    {"TC", "TCA", "Islas Turcas y Caicos", "", ""},
    {"TD", "TCD", "Chad", "", ""},
    {"TF", "ATF", "Territorios Australes Franceses", "", "Territorios Franceses del Sureste"},
    {"TG", "TGO", "Togo", "", ""},
    {"TH", "THA", "Tailandia", "", "Thailandia"},
    {"TK", "TKL", "Tokelau", "", ""},
    {"TN", "TUN", "Túnez", "", "República de Túnez"},
    {"TO", "TON", "Tonga", "", "Reino de Tonga"},
    {"TP", "TLS", "Timor Oriental", "", "Timor Este"},
    {"TR", "ITA", "Trieste", "", ""},
    {"TS", "SHN", "Tristán da Cunha", "", ""},
    {"TT", "TTO", "Trinidad y Tobago", "", "República de Trinidad y Tobago"},
    {"TU", "TUR", "Turquía", "Turca", ""},
    {"TV", "TUV", "Tuvalu", "", ""},
    {"TW", "TWN", "Taiwán", "", ""},
    {"TZ", "TZA", "Tanzania", "", ""},
    {"UA", "UKR", "Ucrania", "", ""},
    {"UG", "UGA", "Uganda", "", ""},
    {"UM", "UMI", "Islas menores alejadas de los Estados Unidos", "", ""},
    {"US", "USA", "Estados Unidos de América", "Estadounidense",
     "Estados Unidos|EUA|EEUU|EE UU|E U A|United States|United States of America"},
    {"UY", "URY", "Uruguay", "Uruguaya", "República Oriental del Uruguay"},
    {"VA", "VAT", "Ciudad del Vaticano", "", "El Vaticano|Vaticano|Santa Sede"},
    {"VC", "VCT", "San Vicente y las Granadinas", "", ""},
    {"VE", "VEN", "Venezuela", "Venezolana", ""},
    {"VG", "VGB", "Islas Vírgenes Británicas", "", ""},
    {"VI", "VIR", "Islas Vírgenes de los Estados Unidos", "", "Islas Vírgenes de Estados Unidos de América"},
    {"VN", "VNM", "Vietnam", "", ""},
    {"VU", "VUT", "Vanuatu", "", "República de Vanuatu"},
    {"WF", "WLF", "Wallis y Futuna", "", "Islas Wallis y Funtuna"},
    {"XX", "", "Otro", "", ""},
    {"YD", "YEM", "Yemen Democrática", "", ""},
    {"YE", "YEM", "Yemen", "", "República del Yemen"},
    {"YU", "SRB", "Serbia", "", ""},
    {"YU", "HRV", "Croacia", "", ""},
    {"YU", "SVN", "Eslovenia", "", ""},
    {"YU", "BIH", "Bosnia y Herzegovina", "", ""},
    {"YU", "MKD", "Macedonia del Norte", "", "Macedonia"},
    {"YU", "MNE", "Montenegro", "", ""},
    {"YU", "", "Países de la Ex-Yugoslavia", "", ""},
    {"ZA", "ZAF", "Sudáfrica", "", ""},
    {"ZC", "ESP", "Zona Especial Canaria", "", ""},
    {"ZM", "ZMB", "Zambia", "", ""},
    {"ZO", "CZE", "Zona Libre Ostrava", "", ""},
    {"ZR", "COD", "República Democrática del Congo", "", "Zaire"},
    {"ZW", "ZWE", "Zimbabue", "", "Zimbawe"},
};

// Upper case without accents or punctuation, single blanks: "Estados Unidos
// de América" and "ESTADOS UNIDOS DE AMERICA" meet, as do "E.U.A." and "E U A".
QString clave(const QString &texto) {
    // Form D splits "é" into "e" and a combining accent, which lets the loop drop the accent
    // alone. It also splits "ñ", so "España" becomes "ESPANA" in the table's keys and in the query
    // alike.
    const QString sinMarcas = texto.normalized(QString::NormalizationForm_D);
    QString t;
    // A blank is only remembered here and written before the next letter or digit. That drops
    // blanks at both ends and joins runs: in "San Martín (Países Bajos)" the blank and the opening
    // parenthesis give one blank and the closing one gives none, for "SAN MARTIN PAISES BAJOS".
    bool blanco = false;
    for (const QChar c : sinMarcas) {
        // The accent is passed over without setting `blanco`; taken as punctuation it would cut
        // the word, and "Bélgica" would come out as "BE LGICA".
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c.isLetterOrNumber()) {
            if (blanco && !t.isEmpty()) t += u' ';
            blanco = false;
            t += c.toUpper();
        } else {
            blanco = true;
        }
    }
    // A text without letters or digits gives "", which both callers test for before they use the
    // key.
    return t;
}

// The official-style prefixes the catalogue and the users put before a
// country's own name ("República de Costa Rica", "Reino de Tonga").
QString sinPrefijo(const QString &k) {
    // The prefixes are spelled as clave writes them, in capitals without accents, and each ends in
    // a blank so that it matches whole words only: "REPUBLICA DE " leaves "REPUBLICA DEMOCRATICA
    // DE COREA" alone, which keeps that name apart from "COREA". The longer forms must stand
    // before "REPUBLICA DE ", or "REPUBLICA DE LAS ISLAS MARSHALL" would give "LAS ISLAS MARSHALL"
    // instead of "ISLAS MARSHALL".
    static const char *const prefijos[] = {"REPUBLICA DE LOS ",
                                           "REPUBLICA DE LAS ",
                                           "REPUBLICA DEL ",
                                           "REPUBLICA DE ",
                                           "PRINCIPADO DE ",
                                           "REINO DE ",
                                           "ESTADO DE ",
                                           "GRAN DUCADO DE ",
                                           "COMMONWEALTH DE ",
                                           "SULTANIA DE ",
                                           "LA ",
                                           "LAS ",
                                           "LOS ",
                                           "EL "};
    // The first match returns, so at most one prefix goes: "COMMONWEALTH DE LAS BAHAMAS" gives
    // "LAS BAHAMAS", not "BAHAMAS".
    for (const char *p : prefijos) {
        const QString pre = QString::fromLatin1(p);
        // The result is never blank for a key that is not blank: a text that is nothing but a
        // prefix is kept whole.
        if (k.startsWith(pre) && k.size() > pre.size()) return k.mid(pre.size());
    }
    return k;
}

// The keys of the whole table, filled in the constructor and only read afterwards. The values
// point at rows of kPaises, which lives as long as the program, so nothing here owns or frees
// them.
struct Indice {
    QHash<QString, const Fila *> porNombre, porDos, porTres;
    Indice() {
        // `f` must stay a reference: its address is stored, and that of a copy would be dead after
        // the iteration.
        for (const Fila &f : kPaises) {
            auto nombre = [&](const QString &n) {
                const QString k = clave(n);
                if (k.isEmpty()) return;
                // QHash's insert replaces an earlier value, so this test is what lets the first
                // row to claim a key keep it.
                if (!porNombre.contains(k)) porNombre.insert(k, &f);
                const QString s = sinPrefijo(k);
                // Enters the name without its prefix too, so "Reino de Swazilandia" is also found
                // as "SWAZILANDIA" and "El Salvador" as "SALVADOR". Without a prefix `s` equals
                // `k`, which is already there, and nothing happens.
                if (!porNombre.contains(s)) porNombre.insert(s, &f);
            };
            nombre(QString::fromUtf8(f.nombre));
            // SkipEmptyParts makes a row with "" in `otros` add no names.
            for (const QString &o : QString::fromUtf8(f.otros).split(u'|', Qt::SkipEmptyParts)) nombre(o);
            // The first entry of a code is the country the code names.
            const QString dos = QString::fromLatin1(f.dos), tres = QString::fromLatin1(f.tres);
            // With "CS" on two rows, República Checa is entered and Eslovaquia finds the code
            // taken; Eslovaquia is still reached by its name.
            if (!porDos.contains(dos)) porDos.insert(dos, &f);
            if (!tres.isEmpty() && !porTres.contains(tres)) porTres.insert(tres, &f);
        }
    }
};

// The local static is built at the first call, once even if several threads arrive together, so
// program start does not pay for it and later calls only read it.
const Indice &indice() {
    static const Indice i;
    return i;
}

}  // namespace

// Each try runs only if those before it found nothing, from the text as given to the looser
// readings. The result holds its own strings and keeps no tie to the table. "Otro" is a row like
// the rest, so it returns "XX" with "ZZZ" rather than nothing.
std::optional<PaisDIOT> paisDIOT(const QString &texto) {
    const QString k = clave(texto);
    if (k.isEmpty()) return std::nullopt;
    const Indice &i = indice();
    // value() gives a null pointer for an absent key, and the tests that follow rely on it.
    const Fila *f = i.porNombre.value(k);
    // The query is stripped as well as the table, since users may put a prefix that no row lists:
    // "REINO DE ESPANA" is no key, but "ESPANA" is.
    if (!f) f = i.porNombre.value(sinPrefijo(k));
    // A code typed for the name: the old catalogue's two letters or ISO's
    // three (México is no foreign country and is in neither).
    if (!f && k.size() == 2) f = i.porDos.value(k);
    // "EUA" is three letters long too, but it was already found as a name and does not get here.
    // The size is that of the key: "usa" becomes "USA" and is tried, while "U.S.A." becomes "U S
    // A", five characters, and is not.
    if (!f && k.size() == 3) f = i.porTres.value(k);
    if (!f) return std::nullopt;
    PaisDIOT p;
    p.clave2 = QString::fromLatin1(f->dos);
    // For "" the first character is the terminating zero, so "ZZZ" goes out: "Antillas
    // Neerlandesas" gives "AN" with "ZZZ", while "Curazao", under the same old code, gives "AN"
    // with "CUW".
    p.clave3 = *f->tres ? QString::fromLatin1(f->tres) : QStringLiteral("ZZZ");
    p.nombre = QString::fromUtf8(f->nombre);
    p.nacionalidad = QString::fromUtf8(f->nacionalidad);
    return p;
}

}  // namespace qv::taxes
