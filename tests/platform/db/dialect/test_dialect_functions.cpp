// Oracle expressions and functions evaluated on the embedded engine: each case
// selects one expression from DUAL and compares the value Oracle gives.
#include "DialectFixture.h"

namespace torka::db::oracle::testing {
namespace {

struct ExprCase {
    const char* expression;
    const char* expected;  // "<null>" for Null
};

void PrintTo(const ExprCase& c, std::ostream* os) { *os << c.expression; }

class ExpressionTest : public DialectTest, public ::testing::WithParamInterface<ExprCase> {};

TEST_P(ExpressionTest, GivesOraclesValue)
{
    const ExprCase& c = GetParam();
    EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression))), QString::fromUtf8(c.expected))
        << c.expression;
}

// NULL and the empty string, || and the null-handling functions.
const ExprCase nullCases[] = {
    {"NVL(NULL, 5)", "5"},
    {"NVL('', 'x')", "x"},
    {"NVL2(NULL, 1, 2)", "2"},
    {"NVL2('a', 1, 2)", "1"},
    {"DECODE(NULL, NULL, 'n', 'x')", "n"},
    {"DECODE(2, 1, 'a', 2, 'b', 'c')", "b"},
    {"DECODE(3, 1, 'a')", "<null>"},
    {"DECODE(3, 1, 'a', 'z')", "z"},
    {"COALESCE(NULL, '', 'z')", "z"},
    {"NULLIF(1, 1)", "<null>"},
    {"GREATEST(1, 5, 3)", "5"},
    {"LEAST('b', 'a')", "a"},
    {"GREATEST(1, NULL)", "<null>"},
    {"CASE WHEN 1 = 1 THEN 'y' ELSE 'n' END", "y"},
    {"CASE 2 WHEN 1 THEN 'a' WHEN 2 THEN 'b' END", "b"},
    {"CASE WHEN '' IS NULL THEN 'empty is null' END", "empty is null"},
    {"'a' || NULL || 'b'", "ab"},
    {"NULL || NULL", "<null>"},
    {"'' || ''", "<null>"},
    {"'x' || 1.5", "x1,5"},
    {"'n' || 10", "n10"},
    {"LENGTH('')", "<null>"},
    {"rpad(' ', 2) || '|'", "  |"},
};
INSTANTIATE_TEST_SUITE_P(Nulls, ExpressionTest, ::testing::ValuesIn(nullCases));

// Dates: TO_DATE (lenient separators), TO_CHAR masks, arithmetic in days.
// 15/03/2026 is a Sunday.
const ExprCase dateCases[] = {
    {"TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'YYYY-MM-DD')", "2026-03-15"},
    {"TO_CHAR(TO_DATE('15-3-2026 8:5', 'DD/MM/YYYY HH24:MI'), 'DD/MM/YYYY HH24:MI:SS')", "15/03/2026 08:05:00"},
    {"TO_CHAR(TO_DATE('15.03.26', 'DD/MM/YY'), 'DD/MM/YYYY')", "15/03/2026"},
    {"TO_CHAR(TO_DATE('20260315', 'YYYYMMDD'), 'DD/MM/YY')", "15/03/26"},
    {"TO_CHAR(TO_DATE('20260315', 'YYYYMMDD'), 'YYYYMMDD')", "20260315"},
    {"TO_CHAR(TO_DATE('20260315', 'YYYYMMDD'), 'DDMMYYYY')", "15032026"},
    {"TO_CHAR(TO_DATE('09990102', 'YYYYMMDD'), 'YYYYMMDD')", "09990102"},
    {"TO_CHAR(TO_DATE('20260315', 'YYYYMMDD'), 'yyyymmdd')", "20260315"},
    {"TO_CHAR(TO_DATE('15/03/2026 14:30:59', 'DD/MM/YYYY HH24:MI:SS'), 'HH24MISS')", "143059"},
    {"TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'D DY MON')", "1 DOM MAR"},
    {"TO_CHAR(TO_DATE('16/03/2026', 'DD/MM/YYYY'), 'D Dy Mon')", "2 Seg Mar"},
    {"TO_CHAR(TO_DATE('15/03/2026', 'DD/MM/YYYY'))", "15/03/2026"},
    {"TO_CHAR(TO_DATE('28/02/2026', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')", "01/03/2026"},
    {"TO_CHAR(TO_DATE('01/03/2026', 'DD/MM/YYYY') - 1, 'DD/MM/YYYY')", "28/02/2026"},
    {"TO_CHAR(TO_DATE('01/03/2026', 'DD/MM/YYYY') + 0.125, 'HH24:MI')", "03:00"},
    {"TO_DATE('10/03/2026', 'DD/MM/YYYY') - TO_DATE('01/03/2026', 'DD/MM/YYYY')", "9"},
    {"TO_DATE('01/03/2026 12:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/03/2026', 'DD/MM/YYYY')", "0.5"},
    {"TO_CHAR(TRUNC(TO_DATE('15/03/2026 14:30', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')", "15/03/2026 00:00"},
    {"TO_CHAR(TRUNC(TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')", "01/03/2026"},
    {"TO_CHAR(TRUNC(TO_DATE('31/12/0987 23:59:59', 'DD/MM/YYYY HH24:MI:SS')), 'YYYY-MM-DD HH24:MI:SS')", "0987-12-31 00:00:00"},
    {"TO_CHAR(TO_DATE('01/01/9999 01:02:03', 'DD/MM/YYYY HH24:MI:SS') + 1/24, 'YYYY-MM-DD HH24:MI:SS')", "9999-01-01 02:02:03"},
    {"TRUNC(TO_DATE('05/11/2026 09:08:07', 'DD/MM/YYYY HH24:MI:SS')) - TO_DATE('04/11/2026', 'DD/MM/YYYY')", "1"},
    {"TRUNC(TO_DATE('05/11/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(TO_DATE('04/11/2026 00:00:01', 'DD/MM/YYYY HH24:MI:SS'))", "1"},
    {"TRUNC(TO_DATE('01/03/2024', 'DD/MM/YYYY')) - TRUNC(TO_DATE('28/02/2024 18:00', 'DD/MM/YYYY HH24:MI'))", "2"},
    {"TRUNC(TO_DATE('31/12/2025', 'DD/MM/YYYY')) - TRUNC(TO_DATE('01/01/2026 10:00', 'DD/MM/YYYY HH24:MI'))", "-1"},
    {"TRUNC(TO_DATE(NULL)) - TRUNC(TO_DATE('01/01/2026', 'DD/MM/YYYY'))", "<null>"},
    {"TO_CHAR(ROUND(TO_DATE('15/03/2026 12:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY')", "16/03/2026"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')", "28/02/2026"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('28/02/2026', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')", "31/03/2026"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('15/01/2026', 'DD/MM/YYYY'), -2), 'DD/MM/YYYY')", "15/11/2025"},
    {"TO_CHAR(LAST_DAY(TO_DATE('15/02/2024', 'DD/MM/YYYY')), 'DD/MM/YYYY')", "29/02/2024"},
    {"MONTHS_BETWEEN(TO_DATE('31/03/2026', 'DD/MM/YYYY'), TO_DATE('28/02/2026', 'DD/MM/YYYY'))", "1"},
    {"MONTHS_BETWEEN(TO_DATE('15/03/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2026', 'DD/MM/YYYY'))", "2"},
    {"EXTRACT(YEAR FROM TO_DATE('15/03/2026', 'DD/MM/YYYY'))", "2026"},
    {"EXTRACT(MONTH FROM DATE '2026-03-15')", "3"},
    {"TO_CHAR(DATE '2026-03-05', 'FMDD/MM/YYYY')", "5/3/2026"},
    {"TO_CHAR(DATE '2026-03-05', 'FMDD/FMMM/YYYY')", "5/03/2026"},
};
INSTANTIATE_TEST_SUITE_P(Dates, ExpressionTest, ::testing::ValuesIn(dateCases));

// Numbers: masks, rounding, exact long values, conversions.
const ExprCase numberCases[] = {
    {"TO_CHAR(1234.5, 'FM9G990D00')", "1.234,50"},
    {"TO_CHAR(0.5, 'FM990D00')", "0,50"},
    {"TO_CHAR(5, '000')", " 005"},
    {"TO_CHAR(-5, '999')", "  -5"},
    {"TO_CHAR(0, '999')", "   0"},
    {"TO_CHAR(1234.567, '9999.99')", " 1234.57"},
    {"TO_CHAR(1234, 'FM9,999')", "1,234"},
    {"TO_CHAR(123, 'FM9,999')", "123"},
    {"TO_CHAR(12345, '999')", "####"},
    // A leading currency symbol floats up to the first digit, after the sign.
    {"TO_CHAR(615, 'L999G999D00')", "    R$615,00"},
    {"TO_CHAR(1234.5, 'FML999G999D00')", "R$1.234,50"},
    {"TO_CHAR(-1234.5, 'L999G999D00')", " -R$1.234,50"},
    {"TO_CHAR(1.5)", "1,5"},
    {"TO_CHAR(0.25)", ",25"},
    {"TO_CHAR(7, 'FM00')", "07"},
    {"TO_NUMBER('1,5') * 2", "3"},
    {"TO_NUMBER('  42 ')", "42"},
    {"TO_NUMBER('1.234,56', '9G999D99')", "1234.56"},
    {"to_char((To_number('999999999999999999999') + To_number('1')) * To_number('1'), 'FM999999999999000000000000000000')",
     "1000000000000000000000"},
    {"to_char((To_number('123456789012345678') + To_number('0000000012345')) * To_number('7'), 'FM999999999999000000000000000000')",
     "864197523086506161"},
    {"to_char((To_number('9000000000000000000') + To_number('9000000000000000000')) * To_number('3'), 'FM999999999999000000000000000000')",
     "54000000000000000000"},
    {"to_char((To_number('000000000000000017') + To_number('0000000000100')) * To_number('1'), 'FM999999999999000000000000000000')",
     "000000000000000117"},
    {"to_char((To_number('') + To_number('100')) * To_number('1'), 'FM999999999999000000000000000000')", "<null>"},
    {"TRUNC(15.79, 1)", "15.7"},
    {"TRUNC(-2.5)", "-2"},
    {"ROUND(2.675, 2)", "2.68"},
    {"ROUND(-2.5)", "-3"},
    {"ROUND(1234.5, -2)", "1200"},
    {"MOD(10, 3)", "1"},
    {"MOD(-10, 3)", "-1"},
    {"MOD(5, 0)", "5"},
    {"ABS(-3)", "3"},
    {"SIGN(-2)", "-1"},
    {"FLOOR(2.7)", "2"},
    {"CEIL(2.1)", "3"},
    {"POWER(2, 10)", "1024"},
    {"7 / 2", "3.5"},
    {"'10' + 5", "15"},
    {"-(3)", "-3"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, ExpressionTest, ::testing::ValuesIn(numberCases));

// Texts.
const ExprCase textCases[] = {
    {"SUBSTR('abcdef', -2)", "ef"},
    {"SUBSTR('abcdef', 0, 2)", "ab"},
    {"SUBSTR('abcdef', 2, 3)", "bcd"},
    {"SUBSTR('abc', 5)", "<null>"},
    {"SUBSTR(12345, 2, 2)", "23"},
    {"INSTR('banana', 'a', 1, 2)", "4"},
    {"INSTR('banana', 'a', -1)", "6"},
    {"INSTR('banana', 'x')", "0"},
    {"LENGTH('ação')", "4"},
    {"UPPER('ação')", "AÇÃO"},
    {"LOWER('ÁGUA')", "água"},
    {"INITCAP('joão da silva')", "João Da Silva"},
    {"LTRIM('xxab', 'x')", "ab"},
    {"RTRIM('ab  ')", "ab"},
    {"TRIM('  a  ')", "a"},
    {"TRIM('   ')", "<null>"},
    {"TRIM(LEADING '0' FROM '0012')", "12"},
    {"LPAD('5', 3, '0')", "005"},
    {"RPAD('ab', 4) || '|'", "ab  |"},
    {"LPAD('abcdef', 3)", "abc"},
    {"REPLACE('abc', 'b')", "ac"},
    {"REPLACE('abc', 'b', 'xx')", "axxc"},
    {"REPLACE(REPLACE(REPLACE('11.444.777/0001-61', '.', NULL), '-', NULL), '/', NULL)", "11444777000161"},
    {"REPLACE('abc', 'x', 'y')", "abc"},
    {"REPLACE('abc', NULL)", "abc"},
    {"REPLACE('...', '.')", "<null>"},
    {"REPLACE('aaa', 'aa', 'b')", "ba"},
    {"REPLACE('ação', 'ç', 'c')", "acão"},
    {"REPLACE(12345, '3', 'x')", "12x45"},
    {"TRANSLATE('abc', 'ab', 'x')", "xc"},
    {"TRANSLATE('11.444.777/0001-61', '0.-/', '0')", "11444777000161"},
    {"TRANSLATE('./-', '0.-/', '0')", "<null>"},
    {"TRANSLATE('ação', 'çã', 'ca')", "acao"},
    {"TRANSLATE(12.5, '.', ',')", "12,5"},
    {"TRANSLATE('abc', NULL, 'x')", "<null>"},
    {"ASCII('A')", "65"},
    {"CHR(65)", "A"},
    {"CONCAT('a', NULL)", "a"},
    {"CASE WHEN 'a' LIKE 'A%' THEN 'insensitive' ELSE 'sensitive' END", "sensitive"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ExpressionTest, ::testing::ValuesIn(textCases));

struct ErrorCase {
    const char* statement;
    const char* expectedStart;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.statement; }

class ErrorTest : public DialectTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTest, FailsWithOracleText)
{
    const ErrorCase& c = GetParam();
    const QString message = error(QString::fromUtf8(c.statement));
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.expectedStart))) << c.statement << " -> " << message.toStdString();
}

// Conversion errors and constructs outside the subset fail clearly, never with a wrong result.
const ErrorCase errorCases[] = {
    {"SELECT TO_NUMBER('abc') FROM DUAL", "ORA-01722: invalid number"},
    {"SELECT TO_DATE('32/01/2026', 'DD/MM/YYYY') FROM DUAL", "ORA-01847"},
    {"SELECT TO_DATE('15/13/2026', 'DD/MM/YYYY') FROM DUAL", "ORA-01843"},
    {"SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL", "ORA-01839"},
    {"SELECT TO_DATE('15/03/2026 extra', 'DD/MM/YYYY') FROM DUAL", "ORA-01830"},
    {"SELECT 1 / 0 FROM DUAL", "ORA-01476"},
    {"SELECT SYSDATE + SYSDATE FROM DUAL", "ORA-00975"},
    {"SELECT * FROM NAO_EXISTE", "ORA-00942: table or view \"TORKA\".\"NAO_EXISTE\" does not exist"},
    {"SELECT * FROM TORKA_FIN.NAO_EXISTE", "ORA-00942: table or view \"TORKA_FIN\".\"NAO_EXISTE\" does not exist"},
    {"SELECT 1 FROM DUAL WHERE 1 = 1 AND", "ORA-00936"},
    {"SELECT NO_SUCH_FUNCTION(1) FROM DUAL", "ORA-00904"},
    {"SELECT NAO_EXISTE FROM DUAL", "ORA-00904"},
    {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "hierarchical queries"},
    {"MERGE INTO T USING DUAL ON (1 = 1) WHEN MATCHED THEN UPDATE SET X = 1", "MERGE is not supported"},
    {"SELECT MAX(DUMMY) KEEP (DENSE_RANK FIRST ORDER BY DUMMY) FROM DUAL", "KEEP/WITHIN GROUP"},
    {"SELECT LISTAGG(DUMMY, ',') FROM DUAL", "ORA-02000"},
    {"SELECT LISTAGG(DUMMY, ',') WITHIN GROUP (ORDER BY DUMMY) OVER () FROM DUAL", "analytic form of LISTAGG"},
    {"SELECT 1 FROM DUAL WHERE ROWNUM > 1", "ROWNUM is supported in WHERE only"},
    {"SELECT ROW_NUMBER() FROM DUAL", "ORA-30484"},
    {"SELECT 1 FROM DUAL@LINK", "ORA-02019: connection description for remote database not found"},
    {"SELECT 'abc FROM DUAL", "ORA-01756"},
    {"SELECT 1 FROM DUAL WHERE", "ORA-00936"},
    {"SELECT 1 FROM DUAL GARBAGE MORE", "ORA-00933"},
    {"SELECT TORKA.SQ_NAO_EXISTE.NEXTVAL FROM DUAL", "ORA-02289: sequence does not exist"},
};
INSTANTIATE_TEST_SUITE_P(Errors, ErrorTest, ::testing::ValuesIn(errorCases));

// LISTAGG joins the group's texts in the WITHIN GROUP order: numbers as numbers, Oracle's null
// placement (last ascending, first descending, or as asked), later keys breaking ties, NULL values
// left out, no row giving NULL.
class ListaggTest : public DialectTest {
protected:
    void SetUp() override
    {
        DialectTest::SetUp();
        exec(QStringLiteral("CREATE TABLE L (G NUMBER(5), N NUMBER(5), T VARCHAR2(10))"));
        for (const char* linha : {"1, 3, 'c'", "1, 10, 'k'", "1, 1, 'a'", "1, NULL, 'n'", "1, 2, 'b'", "1, 4, NULL", "2, 5, 'x'",
                                  "3, 1, 'y'", "3, 1, 'x'", "3, 0, 'z'"})
            exec(QStringLiteral("INSERT INTO L (G, N, T) VALUES (%1)").arg(QLatin1String(linha)));
    }
};

TEST_F(ListaggTest, JoinsInTheOrderAsked)
{
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N) FROM L WHERE G = 1", "a,b,c,k,n"},
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N DESC) FROM L WHERE G = 1", "n,k,c,b,a"},
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N DESC NULLS LAST) FROM L WHERE G = 1", "k,c,b,a,n"},
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N ASC NULLS FIRST) FROM L WHERE G = 1", "n,a,b,c,k"},
        {"SELECT LISTAGG(T, ', ') WITHIN GROUP (ORDER BY T DESC) FROM L WHERE G = 1", "n, k, c, b, a"},
        {"SELECT LISTAGG(T) WITHIN GROUP (ORDER BY N) FROM L WHERE G = 1", "abckn"},
        {"SELECT LISTAGG(TO_CHAR(N), '-') WITHIN GROUP (ORDER BY N) FROM L WHERE G = 1", "1-2-3-4-10"},
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N, T) FROM L WHERE G = 3", "z,x,y"},
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N DESC, T DESC) FROM L WHERE G = 3", "y,x,z"},
        {"SELECT LISTAGG(T, ',') WITHIN GROUP (ORDER BY N) FROM L WHERE G = 99", "<null>"},
        {"SELECT LISTAGG(X, ';') WITHIN GROUP (ORDER BY G DESC) FROM "
         "(SELECT G, LISTAGG(T, ',') WITHIN GROUP (ORDER BY N, T) X FROM L GROUP BY G)",
         "z,x,y;x;a,b,c,k,n"},
        {"SELECT COUNT(*) FROM (SELECT G FROM L GROUP BY G HAVING LISTAGG(T, '') WITHIN GROUP (ORDER BY T) = 'xyz')", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

} // namespace
} // namespace torka::db::oracle::testing
