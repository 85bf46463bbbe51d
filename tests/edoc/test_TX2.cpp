// The TX2 writer: the column writer's rules, the repeatable groups, the block-word table,
// the batch number, the note's model and company, and the case-blind reader.
#include "EdocFixture.h"

#include "edoc/server/TX2.h"
#include "platform/values/Exceptions.h"

#include <set>

namespace torka::edoc {
namespace {

using testing::EdocTest;

QStringList Linhas(const QString& select)
{
    db::Query q;
    q.SQL().SetText(select);
    q.Open();
    QStringList linhas;
    adicionarTagsTX2(linhas, q);
    return linhas;
}

TEST_F(EdocTest, ColumnWriterCases)
{
    const struct {
        const char* caso;
        const char* select;
        QStringList esperado;
    } casos[] = {
        {"names in upper case, the last column never written",
         "SELECT 'Venda' natOp_B04, 1 nItem_H02, 9001 CHAVE FROM DUAL", {"NATOP_B04=Venda", "NITEM_H02=1"}},
        {"a null column writes no line", "SELECT NULL vDup_Y10, 'x' nDup_Y08, 1 CHAVE FROM DUAL", {"NDUP_Y08=x"}},
        {"the only non-key column null: nothing", "SELECT NULL vDup_Y10, 1 CHAVE FROM DUAL", {}},
        {"two lines become one, joined by one blank",
         "SELECT '  primeira linha  ' || CHR(13) || CHR(10) || '   segunda ' infCpl_Z03, 1 CHAVE FROM DUAL",
         {"INFCPL_Z03=primeira linha segunda"}},
        {"blanks only: the name and \"=\"", "SELECT '   ' xObs_Z05, 1 CHAVE FROM DUAL", {"XOBS_Z05="}},
        {"the key column, even when it is the only value", "SELECT 'so a chave' CHAVE FROM DUAL", {}},
        {"the key column is not written though not null", "SELECT NULL a_A01, 'k' CHAVE FROM DUAL", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Linhas(QString::fromLatin1(c.select)), c.esperado);
    }
}

TEST_F(EdocTest, RepeatableGroupWritesOneBlockPerRowEvenWhenEmpty)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT 'A' refNFe_BA02, 1 CHAVE FROM DUAL UNION ALL SELECT NULL refNFe_BA02, 2 CHAVE FROM DUAL"));
    q.Open();
    QStringList linhas;
    adicionarParteTX2(linhas, q, QStringLiteral("Nref"));
    EXPECT_EQ(linhas, (QStringList{"INCLUIRPARTE=Nref", "REFNFE_BA02=A", "SALVARPARTE=Nref", "INCLUIRPARTE=Nref",
                                   "SALVARPARTE=Nref"}));
}

TEST(TX2, BlockWordsCloseWhatTheyOpenAndAreFoundByKindAndBlock)
{
    std::set<std::pair<int, std::string>> vistos;
    for (const PalavrasBloco& p : TabelaPalavrasTX2()) {
        SCOPED_TRACE(p.abertura);
        EXPECT_TRUE(vistos.insert({static_cast<int>(p.tipo), p.bloco}).second) << "one row per block";
        QString fecha = QString::fromLatin1(p.abertura);
        fecha.replace(0, 7, fecha.at(0).isUpper() ? QStringLiteral("SALVAR") : QStringLiteral("salvar"));
        EXPECT_EQ(QString::fromLatin1(p.fechamento), fecha);
    }
    EXPECT_STREQ(PalavrasDe(TipoTX2::NFe, "ADI").abertura, "INCLUIRPARTE=ADI");
    EXPECT_STREQ(PalavrasDe(TipoTX2::CTe, "documento").fechamento, "salvarCTe");
    EXPECT_STREQ(PalavrasDe(TipoTX2::MDFe, "condutor").abertura, "incluircondutor");
    EXPECT_STREQ(PalavrasDe(TipoTX2::NFSe, "servico").fechamento, "SALVARSERVICO");
    EXPECT_THROW(PalavrasDe(TipoTX2::NFSe, "ADI"), Exception);
}

TEST_F(EdocTest, BatchNumberModelAndCompanyOfANote)
{
    QStringList linhas;
    const double primeiro = gerarNumeroLote(linhas);
    const double segundo = gerarNumeroLote(linhas);
    EXPECT_EQ(segundo, primeiro + 1);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("NumLote=%1").arg(primeiro), QStringLiteral("NumLote=%1").arg(segundo)}));

    EXPECT_EQ(modeloDocumentoNFe(9001), QLatin1String("65"));
    EXPECT_EQ(modeloDocumentoNFe(9002), QLatin1String("55")) << "no model";
    EXPECT_EQ(modeloDocumentoNFe(1), QLatin1String("55")) << "no note";
    EXPECT_EQ(empresaNFe(9003).AsInteger(), 2);
    EXPECT_TRUE(empresaNFe(1).isNull());
}

TEST(TX2, TechnicalNoteInForceOnlyAfterTheBaseDateAndNotAfterToday)
{
    const QDate hoje(2026, 10, 5);
    const std::pair<Variant, bool> casos[] = {
        {Variant(), false},
        {Variant(DateTime::fromQDate(QDate(2021, 1, 1))), false},
        {Variant(DateTime::fromQDate(QDate(2021, 1, 2))), true},
        {Variant(DateTime::fromQDate(hoje)), true},
        {Variant(DateTime::fromQDate(hoje.addDays(1))), false},
    };
    for (const auto& [data, vigente] : casos)
        EXPECT_EQ(notaTecnicaVigente(data, hoje), vigente) << data.AsString().toStdString();
}

TEST(TX2, ReaderFindsAFieldWithoutRegardToCase)
{
    const QStringList linhas{"NumLote=41", "INCLUIR", "NATOP_B04=Venda de mercadoria", "XOBS_Z05=", "infCpl=a=b", "SALVAR"};
    EXPECT_EQ(CampoTX2(linhas, u"natOp_B04"), QStringLiteral("Venda de mercadoria"));
    EXPECT_EQ(CampoTX2(linhas, u"numlote"), QStringLiteral("41"));
    EXPECT_EQ(CampoTX2(linhas, u"xObs_Z05"), QString());
    EXPECT_EQ(CampoTX2(linhas, u"INFCPL"), QStringLiteral("a=b"));
    EXPECT_EQ(CampoTX2(linhas, u"NATOP"), std::nullopt) << "a name is matched whole";
    EXPECT_EQ(CampoTX2(linhas, u"INCLUIR"), std::nullopt) << "block words are no fields";
}

} // namespace
} // namespace torka::edoc
