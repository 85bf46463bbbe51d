// The payable editor's field exits: the species, supplier and index codes looked up, the title
// number cleaned, the dates, fine, interest and discount checked and carried into the net value.
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/payables/titles/ConsultaValor.h"
#include "finance/payables/titles/PrazoVencimento.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "finance/treasury/modalities/AbaModalidades.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"
#include "platform/values/Exceptions.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

namespace torka::payables {

namespace {

double Configuracao(const char* coluna) { return RetornaConfiguracao(QLatin1String(coluna)).AsFloat(); }

} // namespace

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit()
{
    if (!EmEdicao())
        return;
    const QString codigo = tela->DBEdit15->text().trimmed();
    Variant descricao;
    if (!codigo.isEmpty())
        descricao = PrimeiroValor(QStringLiteral("SELECT E.DESCRICAO_ESPECIE_TITULO FROM TORKA_FIN.ESPECIE_TITULO E\n"
                                         "WHERE E.CODIGO_ESPECIE = :CODIGO AND EXISTS (SELECT 1 FROM TORKA_FIN.ESPECIE_TITULO_USUARIO U\n"
                                         "  WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(USER)))"),
                          {{"CODIGO", codigo}});
    if (descricao.isNull()) {
        ui::MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        tela->DBEdit15->clear();
        Q().FieldByName(QStringLiteral("CODIGO_ESPECIE")).Clear();
        Q().FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).Clear();
        Abort();
    }
    Q().FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit()
{
    if (!EmEdicao())
        return;
    const QString limpo = LimpaNumeroTitulo(tela->DBEdit1->text());
    if (Q().FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() != limpo)
        Q().FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(limpo);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit()
{
    if (!EmEdicao() || tela->DBEdit2->text().trimmed().isEmpty())
        return;
    db::Query f;
    f.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE, TORKA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR)\n"
                                   "FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F AND SITUACAO = 'A'"));
    f.ParamByName(QStringLiteral("F")).SetAsFloat(StrToFloatDef(tela->DBEdit2->text().trimmed(), -1));
    f.Open();
    if (f.Eof()) {
        Q().FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).Clear();
        return;
    }
    Q().FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).SetValue(f.Fields(0).Value());
    Q().FieldByName(QStringLiteral("CGC_FORNECEDOR")).SetValue(f.Fields(1).Value());
    Q().FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR")).SetValue(f.Fields(2).Value());
    if (!f.Fields(3).IsNull() && EntidadeAtiva(f.Fields(3).AsFloat()) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                       ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    if (f.Fields(4).AsString() == QLatin1String("B")) {
        ui::MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                       QStringLiteral("Fornecedor bloqueado"), ui::MB_ICONWARNING);
        tela->DBEdit2->setFocus();
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit()
{
    const double indice = Q().FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat();
    if (EmEdicao()) {
        if (tela->DBEdit4->text().trimmed().isEmpty()) {
            // The currency is needed by every value of the title: the focus stays in the field.
            ui::MessageDlg(QStringLiteral("Moeda Inválida"), ui::MsgDlgType::Warning, ui::mbOK);
            Abort();
        }
        Q().FieldByName(QStringLiteral("DESCRICAO_INDICE"))
            .SetValue(PrimeiroValor(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.INDICE WHERE CODIGO_INDICE = :I"), {{"I", indice}}));
    }
    const double nacional = Configuracao("MOEDA_NACIONAL");
    const double estrangeira = Configuracao("MOEDA_ESTRANGEIRA1");
    const bool mostraCotacao = indice != 0 && indice != nacional && indice == estrangeira;
    if (mostraCotacao && EmEdicao())
        Q().FieldByName(QStringLiteral("COTACAO_DIA"))
            .SetValue(PrimeiroValor(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' || "
                                           "TO_CHAR(TORKA_FIN.PKG_TITULO_PAGAR.COTACAO_MOEDA(:I, TRUNC(SYSDATE)), 'FM9990D000') FROM DUAL"),
                            {{"I", indice}}));
    tela->lblCotacaoDia->setVisible(mostraCotacao);
    tela->DBText_CotacaoDia->setVisible(mostraCotacao);
    AtualizaPainelFechamentoCambio();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit()
{
    dbMultaPercExit();
    dbMoraPercExit();
    if (Q().State() != db::DataSetState::Insert)
        return;
    auto campo = [this](const char* c) -> db::Field& { return Q().FieldByName(QLatin1String(c)); };
    const double indice = campo("CODIGO_INDICE").AsFloat();
    const double valor = campo("VALOR").AsFloat();
    const double r = CotacaoIndiceHoje(indice);
    const Variant cotacaoEmissao = PrimeiroValor(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_PAGAR.COTACAO_MOEDA(:I, TRUNC(:D)) FROM DUAL"),
                                         {{"I", indice}, {"D", campo("DATA_EMISSAO").Value()}});
    if (indice != 1) {
        campo("VALOR_TOTAL").SetAsFloat(valor);
        campo("VALOR_TITULO").SetAsFloat(valor * r);
    } else {
        campo("VALOR_TOTAL").SetAsFloat(valor * r);
        campo("VALOR_TITULO").SetAsFloat(valor);
    }
    campo("VALOR_ATUALIZADO").SetAsFloat(valor * r);
    campo("VALOR_ABERTO").SetAsFloat(valor);
    if (tela->RG_Origem->Values.value(tela->RG_Origem->ItemIndex()) != QLatin1String("T"))
        campo("VALOR_CAMBIO").SetValue(cotacaoEmissao);
    campo("COTACAO_HOJE").SetValue(cotacaoEmissao);
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit()
{
    if (Q().State() != db::DataSetState::Insert && aprovacao)
        return;
    if (!EmEdicao() || !Q().FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull())
        return;
    const Variant original = Q().FieldValues(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    if (!original.isNull())
        Q().FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(original);
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit()
{
    if (!EmEdicao())
        return;
    if (Q().FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        ui::MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), ui::MsgDlgType::Information, ui::mbOK);
        Abort();
    }
    DataDescontoExit();
}

void TF_Titulo_Pagar_Detalhe::DataDescontoExit()
{
    if (EmEdicao()) {
        const db::Field& desconto = Q().FieldByName(QStringLiteral("DATA_DESCONTO"));
        const db::Field& vencimento = Q().FieldByName(QStringLiteral("DATA_VENCIMENTO"));
        if (!desconto.IsNull() && !vencimento.IsNull() &&
            vencimento.AsDateTime().toQDate() < desconto.AsDateTime().toQDate()) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento "
                                          "do Título!"),
                           ui::MsgDlgType::Information, ui::mbOK);
            Q().FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        }
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit()
{
    if (EmEdicao() && Q().FieldByName(QStringLiteral("JUROS_MULTA")).AsFloat() > 0)
        Q().FieldByName(QStringLiteral("MULTA"))
            .SetAsFloat(Q().FieldByName(QStringLiteral("JUROS_MULTA")).AsFloat() * Q().FieldByName(QStringLiteral("VALOR")).AsFloat() / 100);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit()
{
    if (!EmEdicao())
        return;
    auto campo = [this](const char* c) -> db::Field& { return Q().FieldByName(QLatin1String(c)); };
    if (campo("JUROS_MORA").AsFloat() > 0)
        campo("MORA_DIARIA").SetAsFloat(campo("JUROS_MORA").AsFloat() * campo("VALOR").AsFloat() / 100);
    if (campo("MORA_DIARIA").AsFloat() != 0 && campo("VALOR_JUROS").AsFloat() != 0)
        campo("VALOR_JUROS").SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit()
{
    if (!EmEdicao())
        return;
    auto campo = [this](const char* c) -> db::Field& { return Q().FieldByName(QLatin1String(c)); };
    if (campo("VALOR_JUROS").AsFloat() != 0 && campo("MORA_DIARIA").AsFloat() != 0) {
        campo("MORA_DIARIA").SetAsFloat(0);
        campo("JUROS_MORA").SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit()
{
    if (!EmEdicao())
        return;
    auto campo = [this](const char* c) -> db::Field& { return Q().FieldByName(QLatin1String(c)); };
    if (campo("DESCONTO_DIARIO").AsFloat() > 0 && campo("DESCONTO").AsFloat() > 0) {
        campo("DESCONTO").SetAsFloat(0);
        campo("DATA_DESCONTO").Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoExit()
{
    if (!EmEdicao())
        return;
    auto campo = [this](const char* c) -> db::Field& { return Q().FieldByName(QLatin1String(c)); };
    const bool comDesconto = campo("DESCONTO").AsFloat() != 0;
    tela->DBDateEdit4->setEnabled(comDesconto);
    tela->DBComboBox1->setEnabled(comDesconto);
    if (comDesconto) {
        if (campo("DESCONTO_DIARIO").AsFloat() != 0)
            campo("DESCONTO_DIARIO").SetAsFloat(0);
    } else {
        campo("DATA_DESCONTO").Clear();
    }
    Calcula_Valor_Liquido();
}

} // namespace torka::payables
