// The modality screen's searches and look-ups: the bank, payment code, document kind and
// branch searches, the supplier bank's exits and Bradesco's own-layout field exits.
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Comum.h"

#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/CamposPaginas.h"
#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "core/pix/ChavePix.h"
#include "finance/treasury/modalities/ConfereEntradaCodBar.h"
#include "finance/treasury/modalities/CorteCodigoBarra.h"
#include "finance/treasury/modalities/ListasModalidade.h"
#include "finance/treasury/modalities/PaginasBanco.h"
#include "finance/treasury/modalities/SeletoresModalidade.h"
#include "finance/treasury/modalities/TipoCodBarBanco.h"
#include "finance/treasury/U_Banco.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/devices/SerialSettingsDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <utility>

namespace torka::modalidades {

using detalhe::Layout240;
using detalhe::Valor;

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(const QString& textoBanco)
{
    if (PaginaDeBoleto())
        BancoBoletoExit(textoBanco);
    else
        BancoContaExit(textoBanco);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoContaExit(const QString& textoBanco)
{
    if (!EmEdicao())
        return;
    const int pagador = Banco();
    db::Field& fornecedor = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::Field& credito = Q().FieldByName(QStringLiteral("BANCO_CREDITO"));
    const bool bradescoProprio = pagador == 237 && !Layout240(leiaute_pagfor);
    const bool confere = pagador == 41 || pagador == 422 || pagador == 637 || pagador == 756;
    if (textoBanco.trimmed().isEmpty()) {
        // Bradesco's own layout, Real and Unibanco show no name for no bank.
        if ((bradescoProprio || pagador == 356 || pagador == 409) && !credito.IsNull())
            credito.Clear();
        return;
    }
    if (pagador == 399 && textoBanco.trimmed().toDouble() == 0)
        return;
    Variant nome;
    try {
        nome = Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"), {{"BANCO", fornecedor.Value()}});
    } catch (const Exception&) {
        return;  // the name is only shown; a failed look-up leaves the row as it was
    }
    if (nome.isNull() && confere) {
        credito.Clear();
        if (const TabBanco* t = TabAtual())
            if (ui::TabSheet* tab = Tab(*t))
                if (auto* campo = tab->findChild<QWidget*>(QStringLiteral("dbeBancoFornecedor_") + tab->objectName());
                    campo && campo->isVisible() && campo->isEnabled())
                    campo->setFocus();
        ui::MessageDlg(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"), ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    if (nome.isNull() ? !credito.IsNull() : credito.AsString() != nome.AsString())
        credito.SetValue(nome);
    // Banco do Brasil paying into its own bank uses no clearing chamber.
    if (pagador == 1 && textoBanco.trimmed().toInt() == 1)
        Q().FieldByName(QStringLiteral("CODIGO_COMPENSACAO")).Clear();
}

Variant TF_Titulo_Pagar_Detalhe_Modalidade::Pesquisa(const QString& sql, int resultado, bool palavra, QWidget* foco)
{
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(sql);
    dialogo.ResultField = resultado;
    dialogo.WordSearch = palavra;
    return dialogo.Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick()
{
    const Variant codigo = Pesquisa(SqlTipoDocUnb(), 1, false, findChild<QWidget*>(QStringLiteral("dbeCodReceitaUnb")));
    if (!codigo.isNull() && EmEdicao())
        Q().FieldByName(QStringLiteral("CODIGO_RECEITA_TRIBUTO")).SetAsString(codigo.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick()
{
    const Variant tipo = Pesquisa(SqlTipoDocUnb(), 3, false, findChild<QWidget*>(QStringLiteral("dbeTipoDocUnb")));
    if (!tipo.isNull() && EmEdicao())
        Q().FieldByName(QStringLiteral("TIPO_DOCUMENTO")).SetAsString(tipo.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamento()
{
    const Variant codigo = Pesquisa(QStringLiteral("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" "
                                                   "FROM TORKA_RH.PARAMETRO_PAGAMENTO_INSS WHERE DESCRICAO LIKE :WORDSEARCH"),
                                    1, true, nullptr);
    if (codigo.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsString(codigo.AsString());
    CodigoPagamentoExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick()
{
    const Variant filial = Pesquisa(SqlFilialCitiBank(), 1, false, findChild<QWidget*>(QStringLiteral("dbeFilialCitiBank")));
    if (filial.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_FILIAL")).SetAsString(filial.AsString());
    dbeFilialCitiBankExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancos()
{
    // The list is released when it closes, also when showing it fails.
    std::unique_ptr<treasury::TF_Banco> lista(ui::NewForm<treasury::TF_Banco>(this));
    lista->ShowModal();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaSaidasBradesco()
{
    auto* tab = findChild<ui::TabSheet*>(QStringLiteral("TabBradesco"));
    if (!tab)
        return;
    auto controle = [tab](const char* nome) { return tab->findChild<ui::RadioGroup*>(QLatin1String(nome)); };
    auto foca = [](QWidget* w) {
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
    // Completes column with valor when its text is one of vazios (an empty text always).
    auto completa = [this](const char* coluna, const QString& valor, const QStringList& vazios = {}) {
        if (!EmEdicao())
            return;
        db::Field& f = Q().FieldByName(QLatin1String(coluna));
        const QString atual = f.AsString().trimmed();
        if (atual.isEmpty() || vazios.contains(atual))
            f.SetAsString(valor);
    };
    ui::RadioGroup* tipoDoc = controle("AdrockRadioGroup2");
    ui::RadioGroup* finalidade = controle("AdrockRadioGroup3");
    ui::RadioGroup* finalidadeTitulo = controle("AdrockRadioGroup4");
    ui::RadioGroup* tipoConta = controle("AdrockDBRadioGroup1");
    if (tipoDoc) {
        // "D (Mesma Titularidade)" shows the title's purpose instead of the modality's.
        tipoDoc->OnClick = [tipoDoc, finalidade, finalidadeTitulo](QObject*) {
            const int i = tipoDoc->ItemIndex();
            const bool mesma = i >= 0 && i < tipoDoc->Values.size() && tipoDoc->Values[i] == QLatin1String("D");
            if (finalidade)
                finalidade->setVisible(!mesma);
            if (finalidadeTitulo)
                finalidadeTitulo->setVisible(mesma);
        };
        tipoDoc->OnExit = [completa, foca, finalidade, finalidadeTitulo](QObject*) {
            completa("FINALIDADE_DOC", QStringLiteral("1"));
            foca(finalidadeTitulo && finalidadeTitulo->isVisible() ? finalidadeTitulo : finalidade);
        };
    }
    if (finalidade)
        // The account page's one-digit account types become the DOC page's "01".
        finalidade->OnExit = [completa, foca, tipoConta](QObject*) {
            completa("TIPO_CONTA", QStringLiteral("01"), {QStringLiteral("1"), QStringLiteral("2")});
            foca(tipoConta);
        };
    if (auto* hora = tab->findChild<ui::DBEdit*>(QStringLiteral("AdrockDBDateTimeEdit4")))
        hora->OnExit = [this, foca, tipoDoc](QObject*) {
            if (EmEdicao()) {
                db::Field& f = Q().FieldByName(QStringLiteral("CAMPO_LIVRE"));
                const QString atual = f.AsString();
                if (atual != QLatin1String("C") && atual != QLatin1String("D"))
                    f.SetAsString(QStringLiteral("C"));
            }
            foca(tipoDoc);
        };
    ui::RadioGroup* documentoDda = controle("cxDBRadioGroup18");
    if (auto* contaDda = controle("cxDBRadioGroup10"))
        contaDda->OnExit = [completa, foca, documentoDda](QObject*) {
            if (!documentoDda || documentoDda->isHidden())
                return;
            completa("TIPO_DOCUMENTO", QStringLiteral("01"));
            foca(documentoDda);
        };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaPesquisas()
{
    auto botao = [](QWidget* pai, const QString& nome, const QRect& onde, const QString& texto, const QString& dica) {
        auto* b = new ui::SpeedButton(pai);
        b->setObjectName(nome);
        b->setGeometry(onde);
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    // "Cadastrar Bancos" beside every tab's supplier bank.
    const std::pair<const char*, const char*> kCadastro[] = {
        {"TabBradesco", "SpeedButton5"},     {"TabHSBC", "SpeedButton11"},     {"TabBrasil", "cadBanco"},
        {"TabReal", "SpeedButton15"},        {"TabUnibanco", "SpeedButton17"}, {"TabCitibank", "SpeedButton19"},
        {"TabItau", "SpeedButton21"},        {"TabSantander", "SpeedButton14"}, {"TabBradescoCNAB240", "SpeedButton25"},
        {"TbSSicoob", "SpeedButton31"},      {"tabSofisa", "SpeedButton36"},   {"tabBanrisul", "SpeedButton35"},
        {"tabSafra", "btnCadastraBancoSafra"}};
    for (const auto& [aba, nome] : kCadastro) {
        auto* tab = findChild<ui::TabSheet*>(QLatin1String(aba));
        QWidget* digito = tab ? tab->findChild<QWidget*>(QStringLiteral("dbeDigitoConta_") + QLatin1String(aba)) : nullptr;
        if (!digito || tab->findChild<QWidget*>(QLatin1String(nome)))
            continue;
        botao(tab, QLatin1String(nome), QRect(digito->geometry().right() + 6, digito->y(), 22, 21), QStringLiteral("+"),
              QStringLiteral("Cadastrar Bancos"))
            ->OnClick = [this](QObject*) { CadastraBancos(); };
    }
    // The supplier bank's search beside every tab's bank field, F3 in the field.
    for (const TabBanco& t : TabsBanco()) {
        ui::TabSheet* tab = Tab(t);
        const QString aba = tab ? tab->objectName() : QString();
        auto* banco = tab ? tab->findChild<ui::DBEdit*>(QStringLiteral("dbeBancoFornecedor_") + aba) : nullptr;
        QWidget* nome = tab ? tab->findChild<QWidget*>(QStringLiteral("dbeBancoCredito_") + aba) : nullptr;
        if (!banco || !nome || tab->findChild<QWidget*>(QLatin1String(t.pesquisaBanco)))
            continue;
        nome->setGeometry(nome->x(), nome->y(), nome->width() - 24, nome->height());
        ui::SpeedButton* b = botao(tab, QLatin1String(t.pesquisaBanco),
                                   QRect(nome->geometry().right() + 2, nome->y(), 22, nome->height()), QStringLiteral("..."),
                                   QStringLiteral("Pesquisa Banco"));
        b->OnClick = [this](QObject*) { PesquisaBancoFornecedor(); };
        banco->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
    }
    // The favoured name of Bradesco's own layout, HSBC and the look-up-list banks; HSBC's
    // account type and document complete the DOC purpose.
    for (const TabBanco& t : TabsBanco()) {
        if (!(t.banco == 399 || t.banco == 41 || t.banco == 422 || t.banco == 637 || (t.banco == 237 && t.cnab240 == 0)))
            continue;
        if (ui::TabSheet* tab = Tab(t))
            if (auto* nome = tab->findChild<ui::DBEdit*>(QStringLiteral("dbeFavorecido_") + tab->objectName()))
                nome->OnExit = [this](QObject*) { FavorecidoExit(); };
    }
    if (auto* hsbc = findChild<ui::TabSheet*>(QStringLiteral("TabHSBC"))) {
        if (auto* documento = hsbc->findChild<ui::DBEdit*>(QStringLiteral("dbeCnpjCpf_TabHSBC")))
            documento->OnExit = [this](QObject*) { FinalidadeHsbcExit(); };
        if (auto* tipoConta = qobject_cast<ui::RadioGroup*>(ControleDoArranjo(hsbc, 399, QStringLiteral("AdrockDBRadioGroup6"))))
            tipoConta->OnExit = [this](QObject*) { FinalidadeHsbcExit(); };
    }
    // The tax payment code: a search button beside every code field, F3 in the field.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        if (e->DataField().compare(QLatin1String("CODIGO_PARAMETRO_PAG_INSS"), Qt::CaseInsensitive) != 0)
            continue;
        QWidget* pai = e->parentWidget();
        const QString painel = pai ? pai->objectName() : QString();
        QString daLista;
        for (int banco : {41, 637, 756})
            if (const ControlesTributoLista t = TributoDaLista(banco); t.codigo == e->objectName())
                daLista = t.botaoCodigo;
        const QString nome = !daLista.isEmpty()                                    ? daLista
                             : painel == QLatin1String("pnlCodigoPagamento")         ? QStringLiteral("psqCodigoPagamentoItau")
                             : painel == QLatin1String("pnlCodigoPagamentoBradesco") ? QStringLiteral("psqCodigoPagamentoBradesco")
                             : painel == QLatin1String("pnlCodigoPagamentoHSBC")     ? QStringLiteral("SpeedButton9")
                                                                                     : QStringLiteral("psq_") + e->objectName();
        if (!pai || pai->findChild<QWidget*>(nome))
            continue;
        e->setGeometry(e->x(), e->y(), std::max(40, e->width() - 26), e->height());
        ui::SpeedButton* b = botao(pai, nome, QRect(e->geometry().right() + 4, e->y(), 22, e->height()), QStringLiteral("..."),
                                   QStringLiteral("Pesquisa Código de Pagamento"));
        b->OnClick = [this](QObject*) { PesquisaCodigoPagamento(); };
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled() && b->isVisible())
                b->click();
        };
    }
    // Unibanco's tax page: the GPS payment code and the document kind from the GPS list.
    if (auto* tributo = findChild<ui::TabSheet*>(QStringLiteral("TabTributoUnb"))) {
        auto* fonte = &dados_.DS_Titulo_Modalidade;
        auto* receita = new ui::DBEdit(tributo);
        receita->setObjectName(QStringLiteral("dbeCodReceitaUnb"));
        receita->setGeometry(4, 150, 60, 21);
        receita->Bind(fonte, QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        ui::SpeedButton* gps = botao(tributo, QStringLiteral("psqCodPagGPSUnb"), QRect(68, 150, 120, 21),
                                     QStringLiteral("Código GPS..."), QStringLiteral("Pesquisa Código de Pagamento GPS"));
        gps->OnClick = [this](QObject*) { psqCodPagGPSUnbClick(); };
        receita->OnKeyDown = [gps](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && gps->isVisible())
                gps->click();
        };
        if (!tributo->findChild<QWidget*>(QStringLiteral("pnlTipoDocumentoTribUnb"))) {
            auto* painel = new ui::Panel(tributo);
            painel->setObjectName(QStringLiteral("pnlTipoDocumentoTribUnb"));
            painel->setGeometry(4, 96, 182, 42);
            painel->SetBevelOuter(ui::BevelCut::None);
            auto* rotulo = new ui::Label(painel);
            rotulo->setGeometry(2, 0, 178, 16);
            rotulo->SetCaption(QStringLiteral("Tipo Documento"));
            auto* tipo = new ui::DBEdit(painel);
            tipo->setObjectName(QStringLiteral("dbeTipoDocUnb"));
            tipo->setGeometry(2, 18, 40, 21);
            tipo->Bind(fonte, QStringLiteral("TIPO_DOCUMENTO"));
            ui::SpeedButton* b = botao(painel, QStringLiteral("psqTipoDocUnb"), QRect(46, 18, 22, 21), QStringLiteral("..."),
                                       QStringLiteral("Pesquisa Tipo Documento"));
            b->OnClick = [this](QObject*) { psqTipoDocUnbClick(); };
            tipo->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_F3 && b->isVisible())
                    b->click();
            };
            painel->hide();
        }
    }
    if (auto* dda = findChild<ui::DBEdit*>(QStringLiteral("DBEdit115")))
        dda->OnExit = [this](QObject*) { DBEdit115Exit(); };
    // The Citibank branch.
    if (auto* filial = findChild<ui::DBEdit*>(QStringLiteral("dbeFilialCitiBank"))) {
        QWidget* painel = filial->parentWidget();
        ui::SpeedButton* b = botao(painel, QStringLiteral("psqFilialCitiBank"), QRect(filial->geometry().right() + 4, filial->y(), 22, 21),
                                   QStringLiteral("..."), QStringLiteral("Pesquisa Filial"));
        b->OnClick = [this](QObject*) { psqFilialCitiBankClick(); };
        if (auto* nome = painel->findChild<QWidget*>(QStringLiteral("lblFilialCitiBank")))
            nome->move(b->geometry().right() + 8, nome->y());
        filial->OnExit = [this](QObject*) { dbeFilialCitiBankExit(); };
        filial->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                b->click();
        };
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit()
{
    if (!EmEdicao())
        return;
    db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (codigo.AsString().trimmed().isEmpty() || codigo.AsString().trimmed().toDouble() == 0)
        return;
    db::Field& id = Q().FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"));
    db::Field* descricao = Q().FindField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    bool achou = false;
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM TORKA_RH.PARAMETRO_PAGAMENTO_INSS "
                                       "WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"));
        q.ParamByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsString(codigo.AsString().trimmed());
        q.Open();
        if (!q.Eof()) {
            achou = true;
            id.SetValue(q.Fields(0).Value());
            if (descricao)
                descricao->SetValue(q.Fields(1).Value());
        }
    } catch (const Exception&) {
        return;  // a failed look-up leaves the row as it was
    }
    if (!achou) {
        ui::MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), ui::MsgDlgType::Error, ui::mbOK);
        id.Clear();
        if (descricao)
            descricao->Clear();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit()
{
    auto* rotulo = findChild<ui::Label*>(QStringLiteral("lblFilialCitiBank"));
    db::Field* filial = Q().Active() ? Q().FindField(QStringLiteral("CODIGO_FILIAL")) : nullptr;
    if (rotulo)
        rotulo->SetCaption(filial ? NomeFilialCitibank(filial->AsString()) : QString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    tela->DBEdit2->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO "
                                               "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND NOME LIKE :WORDSEARCH"));
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant banco = dialogo.Open();
    if (banco.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetValue(banco);
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor()
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t ? Tab(*t) : nullptr;
    auto* campo = tab ? tab->findChild<ui::DBEdit*>(QStringLiteral("dbeBancoFornecedor_") + tab->objectName()) : nullptr;
    const Variant banco = Pesquisa(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO "
                                                  "WHERE NOME LIKE :WORDSEARCH"),
                                   2, true, campo);
    if (banco.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).SetAsString(banco.AsString());
    BancoFornecedorExit(banco.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoExit()
{
    if (!EmEdicao() || Q().FieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).AsString().trimmed().isEmpty())
        return;
    db::Field& tipo = Q().FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    if (tipo.AsString() != QLatin1String("F"))
        tipo.SetAsString(QStringLiteral("F"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeHsbcExit()
{
    db::Field& finalidade = Q().FieldByName(QStringLiteral("FINALIDADE_DOC"));
    if (EmEdicao() && finalidade.AsString().trimmed().isEmpty())
        finalidade.SetAsString(QStringLiteral("20"));
}

} // namespace torka::modalidades
