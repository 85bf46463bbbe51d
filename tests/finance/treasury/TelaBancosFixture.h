// The modality screen over the fixture's tables with every paying bank registered for
// payment files: a new row for a bank and code as the user enters it, the look-up lists
// chosen as the user does, and the search dialog answered.
#pragma once

#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "ModalidadesFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataNavigator.h"
#include "platform/values/Exceptions.h"

#include <QDir>

namespace torka::modalidades::testing {

class TelaBancos : public Modalidades {
public:
    void SetUp() override
    {
        Modalidades::SetUp();
        db->exec(QStringLiteral("DELETE FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO IN (1, 33, 41, 356, 399, 409, 422, 637, 745)"));
        for (const char* b : {"(1, 'Banco do Brasil', 'CNAB 240', 'U_PagamentoBB')", "(33, 'Santander', 'CNAB 240', 'U_PagamentoSantander')",
                              "(41, 'Banrisul', 'CNAB 240', 'U_PagamentoBanrisul')", "(356, 'Real', 'CNAB 240', 'U_PagamentoReal')",
                              "(409, 'Unibanco', 'CNAB 240', 'U_PagamentoUnibanco')", "(422, 'Safra', 'CNAB 240', 'U_PagamentoSafra')",
                              "(637, 'Sofisa', 'CNAB 240', 'U_PagamentoSofisa')", "(745, 'Citibank', 'CNAB 240', 'U_PagamentoCitibank')",
                              "(399, 'HSBC', 'CNAB 240', 'U_PagamentoHSBC')"})
            db->exec(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) VALUES ") +
                     QLatin1String(b));
    }
    TF_Titulo_Pagar_Detalhe_Modalidade& Tela()
    {
        Abre(1001, 10, 1000);
        TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo t = titulo;
        t.codigoFornecedor = 10;
        tela = ui::NewForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr, *dados, t);
        tela->resize(780, 730);
        return *tela;
    }
    // A new row for the paying bank with the code.
    void NovaLinha(int banco, const char* codigo)
    {
        if (dados->Q_Titulo_Modalidade.State() != db::DataSetState::Insert) {
            dados->Q_Titulo_Modalidade.Append();
            tela->FormShowModalidade(tela);
        }
        Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        tela->DBEdit2Exit();
        Campo("MODALIDADE_PAGAMENTO").SetAsString(QLatin1String(codigo));
        tela->MostraPaginaModalidade();
    }
    void TearDown() override
    {
        delete tela;
        tela = nullptr;
        Modalidades::TearDown();
    }
    static void Captura(QWidget& w, const QString& nome)
    {
        const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
        if (!pasta.isEmpty())
            w.grab().save(QDir(pasta).filePath(nome));
    }
    TF_Titulo_Pagar_Detalhe_Modalidade* tela = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo titulo;  // what the payable editor hands over
    // Chooses the row of the key in a look-up list as the user does.
    static void Escolhe(ui::DBLookupComboBox* lista, const char* chave)
    {
        lista->SetKeyValue(Variant(QString::fromLatin1(chave)));
        ASSERT_GE(lista->currentIndex(), 0) << chave;
        emit lista->activated(lista->currentIndex());
    }
    // Runs a search dialog: the row whose column has the value is confirmed (cancelled
    // when valor is nullptr).
    void Pesquisa(const char* coluna, const char* valor)
    {
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [coluna, valor](ui::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
            if (!valor) {
                p.B_Cancela->Click();
                return;
            }
            if (p.WordSearch)
                p.B_Pesquisa->Click();
            ASSERT_TRUE(p.Query.Locate(QString::fromUtf8(coluna), Variant(QString::fromLatin1(valor))));
            p.B_OK->Click();
        });
    }
};

} // namespace torka::modalidades::testing
