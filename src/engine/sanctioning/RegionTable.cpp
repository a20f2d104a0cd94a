/*
 * Answers questions about countries and their region codes from one constant table held in memory.
 * Each country code leads to a list of texts, and a region's code is simply the first two
 * characters of its text. Lookups by country trim and upper-case the code they are given before
 * searching, so the table's keys must be upper case and free of blanks. An unknown country is no
 * error: it behaves as a country with an empty list.
 */
#include "sanctioning/RegionTable.h"

#include <QHash>

namespace scv::RegionTable {

namespace {

// Builds the table on the first call and hands out the same object afterwards. Keeping it inside a
// function means that no other static object can reach it before it is built, and C++ guarantees
// that the construction runs once even when several threads call at the same time. The reference
// stays valid until the program's static objects are destroyed, and being const it lets callers
// read but not alter the table.
const QHash<QString, QStringList> &table()
{
    // When adding to the table, keep three rules. A country appears once, since a hash holds one
    // value per key and a repeated key would not merge the two lists. An entry starts with exactly
    // two code characters followed by a blank, because isRegionOf cuts the code off by position.
    // The order inside a list is the order entries returns, so a new region goes where it is to be
    // displayed. The order of the countries carries no meaning, as QHash does not preserve it.
    // Some names hold accented letters, so the compiler must read this source in the encoding it
    // is saved in.
    static const QHash<QString, QStringList> regions = {
        {QStringLiteral("AU"),
         {QStringLiteral("NT Northern Territory"), QStringLiteral("SA South Australia"),
          QStringLiteral("WA Western Australia")}},
        {QStringLiteral("CA"),
         {QStringLiteral("AB Alberta"), QStringLiteral("BC British Columbia"), QStringLiteral("MB Manitoba"),
          QStringLiteral("NB New Brunswick"), QStringLiteral("NF Newfoundland"),
          QStringLiteral("NT Northwest Territories"), QStringLiteral("NS Nova Scotia"), QStringLiteral("ON Ontario"),
          QStringLiteral("PE Prince Edward Island"), QStringLiteral("QC Quebec"), QStringLiteral("SK Saskatchewan"),
          QStringLiteral("YT Yukon")}},
        {QStringLiteral("CN"),
         {QStringLiteral("AN Anhui"),     QStringLiteral("BJ Beijing"),      QStringLiteral("CQ Chongqing"),
          QStringLiteral("FJ Fujian"),    QStringLiteral("GS Gansu"),        QStringLiteral("GD Guangdong"),
          QStringLiteral("GG Guangxi"),   QStringLiteral("GZ Guizhou"),      QStringLiteral("HA Hainan"),
          QStringLiteral("HB Hebei"),     QStringLiteral("HL Heilongjiang"), QStringLiteral("HN Henan"),
          QStringLiteral("HK Hong Kong"), QStringLiteral("HE Hubei"),        QStringLiteral("HU Hunan"),
          QStringLiteral("JG Jiangsu"),   QStringLiteral("JI Jiangxi"),      QStringLiteral("JL Jilin"),
          QStringLiteral("LI Liaoning"),  QStringLiteral("MC Macao"),        QStringLiteral("NM Neimenggu"),
          QStringLiteral("NG Ningxia"),   QStringLiteral("QG Qinghai"),      QStringLiteral("SX Shaanxi"),
          QStringLiteral("SD Shandong"),  QStringLiteral("SG Shanghai"),     QStringLiteral("SH Shanxi"),
          QStringLiteral("SC Sichuan"),   QStringLiteral("TJ Tianjin"),      QStringLiteral("XJ Xinjiang"),
          QStringLiteral("XZ Xizang"),    QStringLiteral("YU Yunnan"),       QStringLiteral("ZD Zhejiang"),
          QStringLiteral("ZG Zhongshan")}},
        {QStringLiteral("DE"),
         {QStringLiteral("BW Baden - Württemberg"), QStringLiteral("BY Bayern"), QStringLiteral("BR Berlin"),
          QStringLiteral("BG Brandenburg"), QStringLiteral("BM Bremen"), QStringLiteral("HG Hamburg"),
          QStringLiteral("HS Hessen"), QStringLiteral("MV Mecklenburg - Vorpommern"),
          QStringLiteral("NI Niedersachsen"), QStringLiteral("RP Rheinland - Pfalz"), QStringLiteral("SR Saarland"),
          QStringLiteral("SH Schleswig - Holstein"), QStringLiteral("TH Thüringen")}},
        {QStringLiteral("IT"),
         {QStringLiteral("AL Alessandria"),   QStringLiteral("AN Ancona"),        QStringLiteral("AO Aosta"),
          QStringLiteral("AQ Aquila"),        QStringLiteral("AR Arezzo"),        QStringLiteral("AP Ascoli Piceno"),
          QStringLiteral("AT Asti"),          QStringLiteral("AV Avellino"),      QStringLiteral("BA Bari"),
          QStringLiteral("BL Belluno"),       QStringLiteral("BN Benevento"),     QStringLiteral("BG Bergamo"),
          QStringLiteral("BI Biella"),        QStringLiteral("BO Bologna"),       QStringLiteral("BZ Bolzano"),
          QStringLiteral("BS Brescia"),       QStringLiteral("BR Brindisi"),      QStringLiteral("CA Cagliari"),
          QStringLiteral("CB Campobasso"),    QStringLiteral("CE Caserta"),       QStringLiteral("CT Catania"),
          QStringLiteral("CZ Catanzaro"),     QStringLiteral("CH Chieti"),        QStringLiteral("CO Como"),
          QStringLiteral("CS Cosenza"),       QStringLiteral("CR Cremona"),       QStringLiteral("KR Crotone"),
          QStringLiteral("CN Cuneo"),         QStringLiteral("FE Ferrara"),       QStringLiteral("FI Firenze"),
          QStringLiteral("FG Foggia"),        QStringLiteral("FO Forlì"),         QStringLiteral("GE Genova"),
          QStringLiteral("GO Gorizia"),       QStringLiteral("GR Grosseto"),      QStringLiteral("IM Imperia"),
          QStringLiteral("IS Isernia"),       QStringLiteral("SP La Spezia"),     QStringLiteral("lt Latina"),
          QStringLiteral("LE Lecce"),         QStringLiteral("LC Lecco"),         QStringLiteral("LI Livorno"),
          QStringLiteral("LO Lodi"),          QStringLiteral("LU Lucca"),         QStringLiteral("MC Macerata"),
          QStringLiteral("MN Mantova"),       QStringLiteral("MS Massa"),         QStringLiteral("MT Matera"),
          QStringLiteral("ME Messina"),       QStringLiteral("MI Milano"),        QStringLiteral("MO Modena"),
          QStringLiteral("NA Napoli"),        QStringLiteral("NO Novara"),        QStringLiteral("PD Padova"),
          QStringLiteral("PA Palermo"),       QStringLiteral("PR Parma"),         QStringLiteral("PV Pavia"),
          QStringLiteral("PG Perugia"),       QStringLiteral("PS Pesaro"),        QStringLiteral("PE Pescara"),
          QStringLiteral("PC Piacenza"),      QStringLiteral("PI Pisa"),          QStringLiteral("PT Pistoia"),
          QStringLiteral("PN Pordenone"),     QStringLiteral("PZ Potenza"),       QStringLiteral("PO Prato"),
          QStringLiteral("RG Ragusa"),        QStringLiteral("RA Ravenna"),       QStringLiteral("RC Reggio Calabria"),
          QStringLiteral("RE Reggio Emilia"), QStringLiteral("RN Rimini"),        QStringLiteral("RM Roma"),
          QStringLiteral("RO Rovigo"),        QStringLiteral("SA Salemo"),        QStringLiteral("SM San Marino"),
          QStringLiteral("SS Sassari"),       QStringLiteral("SV Savona"),        QStringLiteral("SI Siena"),
          QStringLiteral("SR Siracusa"),      QStringLiteral("SO Sondrio"),       QStringLiteral("TA Taranto"),
          QStringLiteral("TE Teramo"),        QStringLiteral("TR Terni"),         QStringLiteral("TO Torino"),
          QStringLiteral("TP Trapani"),       QStringLiteral("TN Trento"),        QStringLiteral("TV Treviso"),
          QStringLiteral("TS Trieste"),       QStringLiteral("UD Udine"),         QStringLiteral("VA Varese"),
          QStringLiteral("VE Venezia"),       QStringLiteral("VB Verbania"),      QStringLiteral("VC Vercelli"),
          QStringLiteral("VR Verona"),        QStringLiteral("VV Vibo Valentia"), QStringLiteral("VI Vicenza"),
          QStringLiteral("VT Viterbo")}},
        {QStringLiteral("JP"), {QStringLiteral("AI Aichi - ken"),     QStringLiteral("AK Akita - ken"),
                                QStringLiteral("AM Aomori - ken"),    QStringLiteral("CB Chiba - ken"),
                                QStringLiteral("EH Ehime - ken"),     QStringLiteral("FU Fukui - ken"),
                                QStringLiteral("FA Fukuoka - ken"),   QStringLiteral("FK Fukushima - ken"),
                                QStringLiteral("GF Gifu - ken"),      QStringLiteral("GN Gunma - ken"),
                                QStringLiteral("HR Hiroshima - ken"), QStringLiteral("HK Hokkaido"),
                                QStringLiteral("HG Hyogo - ken"),     QStringLiteral("IB Ibaraki - ken"),
                                QStringLiteral("IS Ishikawa - ken"),  QStringLiteral("IW Iwate - ken"),
                                QStringLiteral("KW Kagawa - ken"),    QStringLiteral("KS Kagoshima - ken"),
                                QStringLiteral("KG Kanagawa - ken"),  QStringLiteral("KC Kochi - ken"),
                                QStringLiteral("KM Kumamoto - ken"),  QStringLiteral("KT Kyoto - fu"),
                                QStringLiteral("ME Mie - ken"),       QStringLiteral("MI Miyagi - ken"),
                                QStringLiteral("MZ Miyazaki - ken"),  QStringLiteral("NA Nagano - ken"),
                                QStringLiteral("NK Nagasaki - ken"),  QStringLiteral("NR Nara - ken"),
                                QStringLiteral("NG Niigata - ken"),   QStringLiteral("OT Oita - ken"),
                                QStringLiteral("OK Okayama - ken"),   QStringLiteral("KN Okinawa - ken"),
                                QStringLiteral("OS Osaka - fu"),      QStringLiteral("SA Saga - ken"),
                                QStringLiteral("ST Saitama - ken"),   QStringLiteral("SG Shiga - ken"),
                                QStringLiteral("SM Shimane - ken"),   QStringLiteral("SZ Shizuoka - ken"),
                                QStringLiteral("TC Tochigi - ken"),   QStringLiteral("TS Tokushima - ken"),
                                QStringLiteral("TK Tokyo-to"),        QStringLiteral("TO Tottori-ken"),
                                QStringLiteral("TY Toyama - ken"),    QStringLiteral("WK Wakayama - ken"),
                                QStringLiteral("YG Yamagata - ken"),  QStringLiteral("YC Yamaguchi - ken"),
                                QStringLiteral("YM Yamanashi - ken")}},
        {QStringLiteral("MX"), {QStringLiteral("NL Nuevo Leon")}},
        {QStringLiteral("US"),
         {QStringLiteral("AE AE"),
          QStringLiteral("AL Alabama"),
          QStringLiteral("AK Alaska"),
          QStringLiteral("AP AP"),
          QStringLiteral("AZ Arizona"),
          QStringLiteral("AR Arkansas"),
          QStringLiteral("CA California"),
          QStringLiteral("CO Colorado"),
          QStringLiteral("CT Connecticut"),
          QStringLiteral("DE Delaware"),
          QStringLiteral("DC District of Columbia"),
          QStringLiteral("FL Florida"),
          QStringLiteral("GA Georgia"),
          QStringLiteral("GU Guam"),
          QStringLiteral("HI Hawaii"),
          QStringLiteral("ID Idaho"),
          QStringLiteral("IL Illinois"),
          QStringLiteral("IN Indiana"),
          QStringLiteral("IA Iowa"),
          QStringLiteral("KS Kansas"),
          QStringLiteral("KY Kentucky"),
          QStringLiteral("LA Louisiana"),
          QStringLiteral("ME Maine"),
          QStringLiteral("MD Maryland"),
          QStringLiteral("MA Massachusetts"),
          QStringLiteral("MI Michigan"),
          QStringLiteral("MN Minnesota"),
          QStringLiteral("MS Mississippi"),
          QStringLiteral("MO Missouri"),
          QStringLiteral("MT Montana"),
          QStringLiteral("NE Nebraska"),
          QStringLiteral("NV Nevada"),
          QStringLiteral("NH New Hampshire"),
          QStringLiteral("NJ New Jersey"),
          QStringLiteral("NM New Mexico"),
          QStringLiteral("NY New York"),
          QStringLiteral("NC North Carolina"),
          QStringLiteral("ND North Dakota"),
          QStringLiteral("OH Ohio"),
          QStringLiteral("OK Oklahoma"),
          QStringLiteral("OR Oregon"),
          QStringLiteral("PA Pennsylvania"),
          QStringLiteral("PR Puerto Rico"),
          QStringLiteral("RI Rhode Island"),
          QStringLiteral("SC South Carolina"),
          QStringLiteral("SD South Dakota"),
          QStringLiteral("TN Tennessee"),
          QStringLiteral("TX Texas"),
          QStringLiteral("UT Utah"),
          QStringLiteral("VT Vermont"),
          QStringLiteral("VA Virginia"),
          QStringLiteral("WA Washington"),
          QStringLiteral("WV West Virginia"),
          QStringLiteral("WI Wisconsin"),
          QStringLiteral("WY Wyoming")}},
    };
    return regions;
}

} // namespace

// Tests only whether the country is a key of the table. The code is normalised first, so " us "
// finds US, while a country's full name finds nothing. It uses the same normalisation as entries,
// and the two must stay alike: otherwise a country could be reported as having regions and then
// yield an empty list.
bool hasRegions(const QString &country)
{
    return table().contains(country.trimmed().toUpper());
}

// Hands back the complete texts, code and name together, so a caller that needs just the code has
// to take the first two characters, as isRegionOf does. The list is returned by value; QStringList
// shares its data until one side is modified, so the call is cheap and a caller may change its
// list without touching the table.
QStringList entries(const QString &country)
{
    // QHash::value returns a default-built, empty list for a missing key and inserts nothing, so
    // no separate test for an unknown country is needed.
    return table().value(country.trimmed().toUpper());
}

// Goes through the country's list and compares codes until one matches. The country matters,
// because the same code occurs in several lists: CA is California under US but Cagliari under IT,
// and SH is Shanxi under CN but Schleswig - Holstein under DE. For a country without regions the
// loop has nothing to visit and the answer is false, whatever the region.
bool isRegionOf(const QString &country, const QString &region)
{
    for (const QString &entry : entries(country)) {
        // The region is compared as given, without trimming, and must equal both characters. For
        // AU, "wa" matches "WA Western Australia", while "W", "WA " and the full name do not.
        // Ignoring case works on both sides, so the entry stored as "lt Latina" is found by LT as
        // well.
        if (entry.left(2).compare(region, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Adds up the lengths of the lists, so the result follows the table when regions are added or
// removed. AU contributes 3 and MX contributes 1. A code used by two countries counts once for
// each of them, since entries are counted, not distinct codes.
int entryCount()
{
    int count = 0;
    // Iterating a QHash visits its values in no defined order, which does not affect a sum. Code
    // that shows countries to a user would have to sort them first. The cast is needed because
    // size returns qsizetype, which is wider than int on 64-bit platforms.
    for (const QStringList &list : table())
        count += int(list.size());
    return count;
}

} // namespace scv::RegionTable
