/*
 * Looks up countries by short code in one fixed list of text rows and cuts the name or a code out
 * of the row found. A row is the name, a short code of two or three letters and a long code of
 * three, parted by single blanks, so its parts are found by counting from the right end. The list
 * is sorted once, at the first use of table(), and only read afterwards. The free functions search
 * it with findShortCode, fetch the row by the number returned and cut out what they need.
 * International stands outside the list and is answered separately.
 */
#include "common/CountryTable.h"

#include "common/SortedList.h"

namespace scv {

namespace {

// In the order they are added; the table sorts them by the whole row.
const char16_t *const Rows[] = {u"Andorra AD AND",
                                u"United Arab Emirates AE ARE",
                                u"Afghanistan AF AFG",
                                u"Antigua and Barbuda AG ATG",
                                u"Anguilla AI AIA",
                                u"Albania AL ALB",
                                u"Armenia AM ARM",
                                u"Netherlands Antilles AN ANT",
                                u"Angola AO AGO",
                                u"Antarctica AQ ATA",
                                u"Argentina AR ARG",
                                u"American Samoa AS ASM",
                                u"Austria AT AUT",
                                u"Australia AU AUS",
                                u"Aruba AW ABW",
                                u"Azerbaijan AZ AZE",
                                u"Bosnia and Herzegovina BA BIH",
                                u"Barbados BB BRB",
                                u"Bangladesh BD BGD",
                                u"Belgium BE BEL",
                                u"Burkina Faso BF BFA",
                                u"Bulgaria BG BUL",
                                u"Bahrain BH BHR",
                                u"Burundi BI BDI",
                                u"Benin BJ BEN",
                                u"Bermuda BM BMU",
                                u"Brunei Darussalam BN BRN",
                                u"Bolivia BO BOL",
                                u"Brazil BR BRA",
                                u"Bahamas BS BHS",
                                u"Bhutan BT BTN",
                                u"Bouvet Island BV BVT",
                                u"Botswana BW BWA",
                                u"Belarus BY BLR",
                                u"Belize BZ BLZ",
                                u"Canada CA CAN",
                                u"Cocos (Keeling) Islands CC CCK",
                                u"Central African Republic CF CAF",
                                u"Congo CG COG",
                                u"Switzerland CH SWI",
                                u"Cote D'Ivoire CI CIV",
                                u"Cook Islands CK COK",
                                u"Chile CL CHL",
                                u"Cameroon CM CMR",
                                u"China CN CHN",
                                u"Colombia CO COL",
                                u"Costa Rica CR CRI",
                                u"Cuba CU CUB",
                                u"Cape Verde CV CPV",
                                u"Christmas Island CX CXR",
                                u"Cyprus CY CYP",
                                u"Czech Republic CZ CZE",
                                u"Germany DE GER",
                                u"Djibouti DJ DJI",
                                u"Denmark DK DEN",
                                u"Dominica DM DMA",
                                u"Dominican Republic DO DOM",
                                u"Algeria DZ ALG",
                                u"Ecuador EC ECU",
                                u"England ENG ENG",
                                u"Estonia EE EST",
                                u"Egypt EG EGY",
                                u"Western Sahara EH ESH",
                                u"Eritrea ER ERI",
                                u"Spain ES ESP",
                                u"Ethiopia ET ETH",
                                u"Finland FI FIN",
                                u"Fiji FJ FJI",
                                u"Falkland Islands (Malvinas) FK FLK",
                                u"Micronesia FM FSM",
                                u"Faroe Islands FO FRO",
                                u"France FR FRA",
                                u"France, Metropolitan FX FXX",
                                u"Gabon GA GAB",
                                u"Great Britain (UK) GB GBR",
                                u"Grenada GD GRD",
                                u"Georgia GE GEO",
                                u"French Guiana GF GUF",
                                u"Ghana GH GHA",
                                u"Gibraltar GI GIB",
                                u"Greenland GL GRL",
                                u"Gambia GM GMB",
                                u"Guinea GN GIN",
                                u"Guadeloupe GP GLP",
                                u"Equatorial Guinea GQ GNQ",
                                u"Greece GR GRC",
                                u"S. Georgia and S. Sandwich Isls. GS SGS",
                                u"Guatemala GT GTM",
                                u"Guam GU GUM",
                                u"Guinea-Bissau GW GNB",
                                u"Guyana GY GUY",
                                u"Hong Kong HK HKG",
                                u"Heard and McDonald Islands HM HMD",
                                u"Honduras HN HND",
                                u"Croatia (Hrvatska) HR CRO",
                                u"Haiti HT HTI",
                                u"Hungary HU HUN",
                                u"Indonesia ID IDN",
                                u"Ireland IE IRL",
                                u"Israel IL ISR",
                                u"India IN IND",
                                u"British Indian Ocean Territory IO IOT",
                                u"Iraq IQ IRQ",
                                u"Iran IR IRN",
                                u"Iceland IS ISL",
                                u"Italy IT ITA",
                                u"Jamaica JM JAM",
                                u"Jordan JO JOR",
                                u"Japan JP JPN",
                                u"Kenya KE KEN",
                                u"Kyrgyzstan KG KGZ",
                                u"Cambodia KH KHM",
                                u"Kiribati KI KIR",
                                u"Comoros KM COM",
                                u"Saint Kitts and Nevis KN KNA",
                                u"Korea (North) KP PRK",
                                u"Korea (South) KR KOR",
                                u"Kuwait KW KWT",
                                u"Cayman Islands KY CYM",
                                u"Kazakhstan KZ KAZ",
                                u"Laos LA LAO",
                                u"Lebanon LB LBN",
                                u"Saint Lucia LC LCA",
                                u"Liechtenstein LI LIE",
                                u"Sri Lanka LK LKA",
                                u"Liberia LR LBR",
                                u"Lesotho LS LSO",
                                u"Lithuania LT LTU",
                                u"Luxembourg LU LUX",
                                u"Latvia LV LAT",
                                u"Libya LY LBY",
                                u"Morocco MA MAR",
                                u"Monaco MC MON",
                                u"Moldova MD MDA",
                                u"Madagascar MG MDG",
                                u"Marshall Islands MH MHL",
                                u"Macedonia MK MAC",
                                u"Mali ML MLI",
                                u"Myanmar MM MMR",
                                u"Mongolia MN MNG",
                                u"Macau MO MAC",
                                u"Northern Mariana Islands MP MNP",
                                u"Martinique MQ MTQ",
                                u"Mauritania MR MRT",
                                u"Montserrat MS MSR",
                                u"Malta MT MAL",
                                u"Mauritius MU MUS",
                                u"Maldives MV MDV",
                                u"Malawi MW MWI",
                                u"Mexico MX MEX",
                                u"Malaysia MY MYS",
                                u"Mozambique MZ MOZ",
                                u"Namibia NA NAM",
                                u"New Caledonia NC NCL",
                                u"Niger NE NER",
                                u"Norfolk Island NF NFK",
                                u"Northern Ireland NIR NIR",
                                u"Nigeria NG NGA",
                                u"Nicaragua NI NIC",
                                u"Netherlands NL HOL",
                                u"Norway NO NOR",
                                u"Nepal NP NPL",
                                u"Nauru NR NRU",
                                u"Neutral Zone NT NTZ",
                                u"Niue NU NIU",
                                u"New Zealand NZ NZL",
                                u"Oman OM OMN",
                                u"Panama PA PAN",
                                u"Peru PE PER",
                                u"French Polynesia PF PYF",
                                u"Papua New Guinea PG PGN",
                                u"Philippines PH PHI",
                                u"Pakistan PK PAK",
                                u"Poland PL POL",
                                u"St. Pierre and Miquelon PM SPM",
                                u"Pitcairn PN PCN",
                                u"Puerto Rico PR PRI",
                                u"Portugal PT POR",
                                u"Palau PW PLW",
                                u"Paraguay PY PAR",
                                u"Qatar QA QAT",
                                u"Reunion RE REU",
                                u"Romania RO ROM",
                                u"Russian Federation RU RUS",
                                u"Rwanda RW RWA",
                                u"Saudi Arabia SA SAU",
                                u"Scotland SCO SCO",
                                u"Solomon Islands SB SLB",
                                u"Seychelles SC SYC",
                                u"Sudan SD SDN",
                                u"Sweden SE SWE",
                                u"Singapore SG SGP",
                                u"St. Helena SH SHN",
                                u"Slovenia SI SVN",
                                u"Svalbard and Jan Mayen Islands SJ SJM",
                                u"Slovak Republic SK SVK",
                                u"Sierra Leone SL SLE",
                                u"San Marino SM SMR",
                                u"Senegal SN SEN",
                                u"Somalia SO SOM",
                                u"Suriname SR SUR",
                                u"Sao Tome and Principe ST STP",
                                u"El Salvador SV SLV",
                                u"Syria SY SYR",
                                u"Swaziland SZ SWZ",
                                u"Turks and Caicos Islands TC TCA",
                                u"Chad TD TCD",
                                u"French Southern Territories TF ATF",
                                u"Terran UNV UNV",
                                u"Togo TG TGO",
                                u"Thailand TH THA",
                                u"Tajikistan TJ TJK",
                                u"Tokelau TK TKL",
                                u"Turkmenistan TM TKM",
                                u"Tunisia TN TUN",
                                u"Tonga TO TON",
                                u"East Timor TP TMP",
                                u"Turkey TR TUR",
                                u"Trinidad and Tobago TT TTO",
                                u"Tuvalu TV TUV",
                                u"Taiwan TW TWN",
                                u"Tanzania TZ TZA",
                                u"Ukraine UA UKR",
                                u"Uganda UG UGA",
                                u"United Kingdom UK GBR",
                                u"US Minor Outlying Islands UM UMI",
                                u"United States US USA",
                                u"Uruguay UY URU",
                                u"Uzbekistan UZ UZB",
                                u"Vatican City State (Holy See) VA VAT",
                                u"Saint Vincent and the Grenadines VC VCT",
                                u"Venezuela VE VEN",
                                u"Virgin Islands (British) VG VGB",
                                u"Virgin Islands (U.S.) VI VIR",
                                u"Viet Nam VN VNM",
                                u"Vanuatu VU VUT",
                                u"Wales WAL WAL",
                                u"Wallis and Futuna Islands WF WLF",
                                u"Samoa WS WSM",
                                u"Yemen YE YEM",
                                u"Mayotte YT MYT",
                                u"Yugoslavia YU YUG",
                                u"South Africa ZA SAF",
                                u"Zambia ZM ZAM",
                                u"Zaire ZR ZAI",
                                u"Zimbabwe ZW ZIM"};

// Kept out of Rows, so findShortCode and displayLines do not give it; callers of isCountryCode and
// getCountryName ask for it with withInternational. It has the layout of a row with a three-letter
// short code, which lets nameOf cut it: 21 characters less 7 leave the name and one blank, and the
// blank is then removed.
const QString International = QStringLiteral("International INT INT");

} // namespace

// Fills m_rows in sorted order, so a new country can be added at any place in Rows. A row added or
// removed can shift the numbers of other rows, so store a country by its code and not by its row
// number.
CountryTable::CountryTable()
{
    SortedList list;
    for (const char16_t *row : Rows)
        list.add(QString::fromUtf16(row), 0);
    // SortedList numbers its keys from 1 to count(), while m_rows starts at 0, so key(1) lands at
    // index 0. findShortCode adds the 1 back.
    for (int i = 1; i <= list.count(); ++i)
        m_rows.append(list.key(i));
}

const CountryTable &CountryTable::table()
{
    // A local static is built at the first call, and C++ makes other threads wait until that is
    // done. Later calls return the same object, so the sorting happens once and the reference
    // stays valid until the program ends.
    static const CountryTable instance;
    return instance;
}

// Needs the whole row with both codes; a bare name would lose its own last letters. Names hold
// blanks, commas and brackets, as in "Korea (South) KR KOR", so the cut goes by length and not by
// the first blank.
QString CountryTable::nameOf(const QString &row)
{
    // The last 7 characters belong to the codes. In "Andorra AD AND" they are a blank, AD, a blank
    // and AND, which leaves "Andorra". In "England ENG ENG" the short code fills all three of its
    // places, so 8 of the 15 characters remain and the eighth is a blank.
    QString name = row.left(row.size() - 7);
    // Removes the blank left over beside a three-letter short code; after a two-letter one there
    // is nothing to remove.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QString CountryTable::shortCodeOf(const QString &row)
{
    // These three places hold either a blank and two letters or three letters, so trimming gives
    // AD for "Andorra AD AND" and ENG for "England ENG ENG".
    return row.mid(row.size() - 7, 3).trimmed();
}

// The long code does not identify a row: Great Britain and United Kingdom both give GBR, and
// Macedonia and Macau both give MAC. Keep the short code wherever the country must be found again.
QString CountryTable::longCodeOf(const QString &row)
{
    return row.right(3);
}

// Drops the long code and the blank before it, so "Andorra AD AND" is shown as "Andorra AD" and
// "England ENG ENG" as "England ENG".
QString CountryTable::displayFormOf(const QString &row)
{
    return row.left(row.size() - 4);
}

// Goes through the rows in order and compares short codes without regard to case, so us finds
// United States. The result counts from 1, which leaves 0 free to mean no match. Blanks around the
// code are not trimmed and prevent a match, so the caller passes it without them. An empty code
// gives 0, as no row has an empty short code.
int CountryTable::findShortCode(const QString &code) const
{
    // A long code is found only where it equals a short one, as with ENG, NIR, SCO and WAL; USA or
    // GER matches nothing.
    for (int i = 0; i < m_rows.size(); ++i)
        if (shortCodeOf(m_rows.at(i)).compare(code, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// The lines keep the order of m_rows, so the line at index i, counted from 0, belongs to the row
// numbered i + 1 by findShortCode. A list box filled from here needs that step of one when its
// choice is turned into a row.
QStringList CountryTable::displayLines() const
{
    QStringList lines;
    for (const QString &row : m_rows)
        lines.append(displayFormOf(row));
    return lines;
}

// Accepts short codes in either case: de passes, while the long code GER does not. An empty code
// fails too.
bool isCountryCode(const QString &code, bool withInternational)
{
    if (CountryTable::table().findShortCode(code) > 0)
        return true;
    // INT is not a short code of the list, so it passes only when the caller allows it, and then
    // in lower case as well.
    return withInternational && code.compare(QLatin1String("INT"), Qt::CaseInsensitive) == 0;
}

// Turns a short code into the three-letter one: us gives USA, and both GB and UK give GBR. The
// argument must be a short code, as a long one such as USA is not found and comes back as INT.
QString getCountryCode3(const QString &code)
{
    // An empty or one-character code is returned as it came, so an empty field stays empty and
    // does not turn into INT.
    if (code.size() < 2)
        return code;
    const CountryTable &table = CountryTable::table();
    const int n = table.findShortCode(code);
    // Any other code that is not in the list becomes INT, so the result does not tell an unknown
    // code such as XX from a real INT. isCountryCode can tell them apart when asked first.
    return n > 0 ? CountryTable::longCodeOf(table.row(n)) : QStringLiteral("INT");
}

// Gives the name to show for a short code, such as Japan for jp. There is no failure value: a code
// that cannot be named comes back unchanged, so the result can be shown as it is but does not
// prove that the country exists.
QString getCountryName(const QString &code, bool withInternational)
{
    const CountryTable &table = CountryTable::table();
    const int n = table.findShortCode(code);
    if (n > 0)
        return CountryTable::nameOf(table.row(n));
    // Reached only after the list has no match, and compared without regard to case like the list
    // itself, so int also gives International.
    if (withInternational && code.compare(QLatin1String("INT"), Qt::CaseInsensitive) == 0)
        return CountryTable::nameOf(International);
    // An unknown code stays visible as it was given, and so does INT when withInternational is
    // false.
    return code;
}

} // namespace scv
