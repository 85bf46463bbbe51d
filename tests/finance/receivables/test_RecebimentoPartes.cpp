// A title received in one, two or three parts, on each of the four receipt roads (cash,
// bank, post-dated cheque, conversion into notes): each part takes its share of the fine
// and the interest, the rebate is granted once, and the parts together take what the
// title received whole would, then settle it. The figures are worked by hand below.
// A part the user types is typed in the title's receipt editor, as the cash and bank
// screens open it; the row it saves is what each road writes. Each title ends settled, as
// another process reads the file.
#include "RecebimentoFixture.h"

#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/ui/Controls.h"

#include <QProcess>
#include <QRadioButton>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

Currency quantia(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

enum class Rota { Vista = 1, Banco = 2, Cheque = 3, Conversao = 4 };  // the fixture's type codes

const char* nomeDaRota(Rota c)
{
    switch (c) {
    case Rota::Vista: return "à vista";
    case Rota::Banco: return "banco";
    case Rota::Cheque: return "cheque";
    case Rota::Conversao: return "conversão";
    }
    return "";
}

struct ParteDoCaso {
    const char* dia;                           // dd/mm/2026
    ParteRecebida::Tipo tipo;                  // Tudo: the defaults
    const char* digitado;                      // the gross or the net typed
    const char *bruto, *acrescimos, *descontos, *liquido;  // the receipt's row
};

struct CasoDePartes {
    const char* nome;
    const char *calculoMulta, *calculoMora;
    const char *valor, *multa, *mora, *abatimento;  // the title, due 10/03/2026
    const char* dataDesconto;                       // 5 % up to it, or nullptr
    bool slotAbatimento;                            // the second discount slot takes the rebate
    std::vector<ParteDoCaso> partes;
};

// Company 1 charges the fine and the interest in slot 1, gives the early discount in
// discount slot 1 and the rebate in discount slot 2. Ten days late is 20/03; 05/03 is
// before the due date and the discount date.
const CasoDePartes kCasosDePartes[] = {
    {"rebate in two parts: the second part grants none of it again", "METODO_A", "METODO_A", "900", "2", "4,5", "30",
     nullptr, true,
     {{"05/03", ParteRecebida::Liquido, "300", "330", "0", "30", "300"},
      {"05/03", ParteRecebida::Tudo, "", "570", "0", "0", "570"}}},  // 870 in all, not 840
    {"late, two halves the same day: 63,00 of surcharges in all", "METODO_A", "METODO_A", "900", "2", "4,5", "0",
     nullptr, true,
     {{"20/03", ParteRecebida::Bruto, "450", "450", "31,5", "0", "481,5"},  // 9 of fine + 22,50 of interest
      {"20/03", ParteRecebida::Tudo, "", "450", "31,5", "0", "481,5"}}},
    {"late, the net typed: the gross is the part the net pays", "METODO_A", "METODO_A", "900", "2", "4,5", "0",
     nullptr, true,
     {{"20/03", ParteRecebida::Liquido, "481,5", "450", "31,5", "0", "481,5"},
      {"20/03", ParteRecebida::Tudo, "", "450", "31,5", "0", "481,5"}}},
    {"late, whole: fine, interest and rebate once", "METODO_A", "METODO_A", "900", "2", "4,5", "30", nullptr, true,
     {{"20/03", ParteRecebida::Tudo, "", "900", "63", "30", "933"}}},
    {"late, three parts: a third of the fine and interest each, the rebate with the first", "METODO_A", "METODO_A",
     "900", "2", "4,5", "30", nullptr, true,
     {{"20/03", ParteRecebida::Bruto, "300", "300", "21", "30", "291"},
      {"20/03", ParteRecebida::Bruto, "300", "300", "21", "0", "321"},
      {"20/03", ParteRecebida::Tudo, "", "300", "21", "0", "321"}}},  // 933 in all
    {"parts on different days: each part its own days late", "METODO_A", "METODO_A", "900", "2", "4,5", "0", nullptr,
     true,
     {{"15/03", ParteRecebida::Bruto, "450", "450", "20,25", "0", "470,25"},  // 9 + 5 days x 2,25
      {"20/03", ParteRecebida::Tudo, "", "450", "31,5", "0", "481,5"}}},       // 9 + 10 days x 2,25
    {"interest kept as the amount a day (CALCULO_MORA METODO_C): 4,50 a day", "METODO_A", "METODO_C", "900", "2", "4,5",
     "0", nullptr, true,
     {{"20/03", ParteRecebida::Bruto, "300", "300", "21", "0", "321"},
      {"20/03", ParteRecebida::Bruto, "300", "300", "21", "0", "321"},
      {"20/03", ParteRecebida::Tudo, "", "300", "21", "0", "321"}}},
    {"fine kept as an amount (CALCULO_MULTA METODO_C): 20,04, not 200,80", "METODO_C", "METODO_A", "1002", "20,04", "1",
     "0", nullptr, true,
     {{"20/03", ParteRecebida::Tudo, "", "1002", "30,04", "0", "1032,04"}}},
    {"fine as an amount, in two halves", "METODO_C", "METODO_C", "1002", "20,04", "1", "0", nullptr, true,
     {{"20/03", ParteRecebida::Bruto, "501", "501", "15,02", "0", "516,02"},  // 10,02 + 5,00
      {"20/03", ParteRecebida::Tudo, "", "501", "15,02", "0", "516,02"}}},
    {"on the due date: no fine, no interest", "METODO_A", "METODO_A", "900", "2", "4,5", "0", nullptr, true,
     {{"10/03", ParteRecebida::Tudo, "", "900", "0", "0", "900"}}},
    {"before the discount date, two halves: 5 % of each and the rebate once", "METODO_A", "METODO_A", "900", "2",
     "4,5", "30", "10/03", true,
     {{"05/03", ParteRecebida::Bruto, "450", "450", "0", "52,5", "397,5"},  // 22,50 + 30,00
      {"05/03", ParteRecebida::Tudo, "", "450", "0", "22,5", "427,5"}}},   // 825 in all
    {"no slot takes the rebate: 870,00 settles the title", "METODO_A", "METODO_A", "900", "2", "4,5", "30", nullptr,
     false,
     {{"05/03", ParteRecebida::Tudo, "", "870", "0", "0", "870"}}},
    {"no slot takes the rebate, in two parts", "METODO_A", "METODO_A", "900", "2", "4,5", "30", nullptr, false,
     {{"05/03", ParteRecebida::Liquido, "435", "435", "0", "0", "435"},
      {"05/03", ParteRecebida::Tudo, "", "435", "0", "0", "435"}}},
};

class RecebimentoPartes : public RecebimentoTest {
protected:
    static QDate dia(const char* texto)
    {
        return QDate::fromString(QString::fromLatin1(texto) + QStringLiteral("/2026"), QStringLiteral("dd/MM/yyyy"));
    }

    void prepara(const CasoDePartes& c)
    {
        for (const char* tabela : {"ITEM_CONVERSAO_RECEBER", "CONVERSAO_TITULO_RECEBER", "LINK_RECEBIMENTO_CHEQUE",
                                   "RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE", "RECEBIMENTO_TITULO", "MOVIMENTO_BANCARIO",
                                   "RECEBIMENTO_FATURA"})
            Executa(QStringLiteral("DELETE FROM TORKA_FIN.%1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 700 "
                               "OR SEQUENCIAL_TITULO_RECEBER >= 100000"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_MULTA = '%1', CALCULO_MORA = '%2'")
                    .arg(QLatin1String(c.calculoMulta), QLatin1String(c.calculoMora)));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET REC_DESCONTO2_ABATIMENTO = %1 WHERE CODIGO_EMPRESA = 1")
                    .arg(c.slotAbatimento ? 1 : 0));
        const auto numero = [](const char* v) { return quantia(v).toDouble(); };
        Titulo(700,
               QStringLiteral("CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, "
                              "DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, ABATIMENTO, DESCONTO, DATA_DESCONTO, "
                              "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO"),
               QStringLiteral("1, 1, 100, 'NF-700', TO_DATE('01/02/2026', 'DD/MM/YYYY'), TO_DATE('10/03/2026', "
                              "'DD/MM/YYYY'), %1, %2, %3, %4, %5, %6, 1, 300")
                   .arg(numero(c.valor))
                   .arg(numero(c.multa))
                   .arg(numero(c.mora))
                   .arg(numero(c.abatimento))
                   .arg(c.dataDesconto ? 5 : 0)
                   .arg(c.dataDesconto ? QStringLiteral("TO_DATE('%1/2026', 'DD/MM/YYYY')").arg(QLatin1String(c.dataDesconto))
                                       : QStringLiteral("NULL")));
    }

    // The part typed in the title's receipt editor; the row it saved.
    LinhaRecebimento digita(const ParteDoCaso& p, Rota caminho)
    {
        TF_Recebimento_Titulo_Banco_Detalhe editor(700, 1, caminho == Rota::Vista);
        editor.show();
        if (p.tipo == ParteRecebida::Liquido) {
            editor.Radio_Liquido->setChecked(true);
            editor.DBEdit6->SetValue(Variant(quantia(p.digitado).toDouble()));
        } else {
            editor.DBEdit1->SetValue(Variant(quantia(p.digitado).toDouble()));
        }
        editor.Atualiza_Valor();
        EXPECT_TRUE(editor.B_GravaClick());
        return editor.Linha();
    }

    // One part through the road, as its screen writes it.
    LinhaRecebimento recebe(const ParteDoCaso& p, Rota caminho)
    {
        const QDate d = dia(p.dia);
        LinhaRecebimento l = PreparaLiquidacao(tipo(static_cast<int>(caminho)), {700}, 1, d).at(0);
        if (p.tipo != ParteRecebida::Tudo)
            l = digita(p, caminho);
        switch (caminho) {
        case Rota::Vista: GravaRecebimentoUnico(l); break;
        case Rota::Banco: {
            DadosRecebimentoBanco dados;
            dados.conta = QStringLiteral("12345");
            dados.historico = QStringLiteral("10");
            dados.especie = QStringLiteral("DEP");
            dados.documento = QStringLiteral("NF-700");
            dados.data = d;
            ConfirmaRecebimentoBanco(dados, 2, 1);
            break;
        }
        case Rota::Cheque: {
            RecebimentoCheque r(3, 1, d);
            ChequeRecebido c = r.NovoCheque();
            c.banco = Variant(341);
            c.agencia = QStringLiteral("0001");
            c.conta = QStringLiteral("123456");
            c.numero = QStringLiteral("000101");
            c.vencimentoOriginal = d.addDays(30);
            c.valor = r.TotalTitulos();
            r.Adiciona(c, d);
            r.Confirma(QStringLiteral("12345"));
            break;
        }
        case Rota::Conversao: {
            ConversaoTitulos c;
            NovoTitulo n = c.Novo();
            n.vencimento = d.addDays(30);
            c.Adiciona(n);
            c.Confirma();
            break;
        }
        }
        return l;
    }

    // What the title's receipts hold: gross, surcharges, discounts, net, over every table.
    std::vector<Currency> recebido()
    {
        Comando c(QStringLiteral(
            "SELECT SUM(VALOR_BRUTO), SUM(NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0)), SUM(NVL(DESCONTO1, 0) + NVL(DESCONTO2, 0)), "
            "SUM(VALOR_LIQUIDO) FROM (SELECT VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_LIQUIDO "
            "FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 700 UNION ALL "
            "SELECT VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_LIQUIDO "
            "FROM TORKA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 700 UNION ALL "
            "SELECT VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_LIQUIDO "
            "FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = 700)"));
        db::Query& q = c.abre();
        std::vector<Currency> r;
        for (int i = 0; i < 4; ++i)
            r.push_back(Currency::fromDouble(q.Fields(i).AsFloat()).roundTo(2));
        return r;
    }

    // Whether the title is settled, as another process reads the file.
    QString liquidadoParaOutroProcesso()
    {
        QProcess p;
        p.start(QStringLiteral(TORKA_DB_PROBE),
                {arquivo, QStringLiteral("SELECT COUNT(DATA_BAIXA) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 700")});
        if (!p.waitForFinished(60000))
            return QStringLiteral("<timeout>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }

    bool liquidado()
    {
        return !Valor(QStringLiteral("SELECT DATA_BAIXA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 700"))
                    .isNull();
    }
};

TEST_F(RecebimentoPartes, EveryRoadTakesEachPartsShareAndSettlesAtTheTitlesFigures)
{
    for (Rota caminho : {Rota::Vista, Rota::Banco, Rota::Cheque, Rota::Conversao}) {
        for (const CasoDePartes& c : kCasosDePartes) {
            SCOPED_TRACE(::testing::Message() << nomeDaRota(caminho) << ": " << c.nome);
            prepara(c);
            Currency bruto, acrescimos, descontos, liquido;
            for (size_t i = 0; i < c.partes.size(); ++i) {
                const ParteDoCaso& p = c.partes[i];
                SCOPED_TRACE(::testing::Message() << "part " << i + 1);
                EXPECT_FALSE(liquidado());
                LinhaRecebimento l;
                try {
                    l = recebe(p, caminho);
                } catch (const Exception& e) {
                    ADD_FAILURE() << e.Message().toStdString();
                    break;
                }
                EXPECT_EQ(l.bruto, quantia(p.bruto));
                EXPECT_EQ(l.acrescimos(), quantia(p.acrescimos));
                EXPECT_EQ(l.descontos(), quantia(p.descontos));
                EXPECT_EQ(l.liquido, quantia(p.liquido));
                bruto += quantia(p.bruto);
                acrescimos += quantia(p.acrescimos);
                descontos += quantia(p.descontos);
                liquido += quantia(p.liquido);
                // What the road wrote is what the row said.
                EXPECT_EQ(recebido(), (std::vector<Currency>{bruto, acrescimos, descontos, liquido}));
            }
            EXPECT_TRUE(liquidado());
            EXPECT_EQ(liquidadoParaOutroProcesso(), QStringLiteral("1"));
        }
    }
}

} // namespace
} // namespace torka::receivables::testing
