// The modality screen's bar codes: the boleto bank's type, the free entries with their checks
// and cut, the field grid, the tax bar-code page and the serial reader.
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
#include "platform/db/Params.h"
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

bool TF_Titulo_Pagar_Detalhe_Modalidade::PaginaDeBoleto() const
{
    const ContextoArranjo c = ContextoAtual(false);
    return (c.banco == 399 ? ArranjaHsbc(c) : ArranjaModalidade(c)).grid;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoBoletoExit(const QString& textoBanco)
{
    if (!EmEdicao() || !PaginaDeBoleto())
        return;
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::Field& tipo = Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR"));
    const std::optional<double> atual = tipo.AsString().trimmed().isEmpty() ? std::nullopt : std::optional<double>(tipo.AsFloat());
    const TrocaTipoCodBar troca = TrocaTipoCodBarDoBanco(textoBanco, banco.AsFloat(), NovoCodBanco, atual,
                                                         [](double b) { return TipoCodBarPadrao(b); });
    if (troca.consultado)
        NovoCodBanco = banco.AsFloat();
    if (troca.novoTipo)
        tipo.SetAsFloat(*troca.novoTipo);
    TipoCodBarExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaControlesCodBar()
{
    for (const TabBanco& t : TabsBanco()) {
        ui::TabSheet* tab = Tab(t);
        auto* entrada = tab ? tab->findChild<ui::Edit*>(QLatin1String(t.entrada)) : nullptr;
        if (!entrada || tab->findChild<QWidget*>(QLatin1String(t.tipoCodBar)))
            continue;
        const QString aba = tab->objectName();
        QWidget* pai = entrada->parentWidget();
        const QRect e = entrada->geometry();
        // The clear button at the entry's right.
        auto* limpa = new ui::SpeedButton(pai);
        limpa->setObjectName(QLatin1String(t.limpa));
        limpa->setGeometry(e.right() + 4, e.y(), 22, e.height());
        limpa->setText(QStringLiteral("X"));
        limpa->setToolTip(QStringLiteral("Limpar"));
        limpa->OnClick = [entrada](QObject*) {
            entrada->SetText(QString());
            entrada->setFocus();
        };
        // The bar-code type under the entry, beside the reader's lamp.
        const int y = e.bottom() + 6;
        const int x = e.x() + 190;
        auto* titulo = new ui::Label(pai);
        titulo->setObjectName(QStringLiteral("lblTituloTipoCodBar_") + aba);
        titulo->setGeometry(x, y + 3, 98, 16);
        titulo->SetCaption(QStringLiteral("Tipo Cód. Barra"));
        auto* tipo = new ui::DBEdit(pai);
        tipo->setObjectName(QLatin1String(t.tipoCodBar));
        tipo->setGeometry(x + 100, y, 40, 21);
        tipo->Bind(&dados_.DS_Titulo_Modalidade, QStringLiteral("ID_TIPO_CODBAR"));
        auto* pesquisa = new ui::SpeedButton(pai);
        pesquisa->setObjectName(QLatin1String(t.pesquisaTipoCodBar));
        pesquisa->setGeometry(x + 142, y, 22, 21);
        pesquisa->setText(QStringLiteral("..."));
        pesquisa->setToolTip(QStringLiteral("Pesquisa Tipo de Código de Barra"));
        auto* descricao = new ui::Label(pai);
        descricao->setObjectName(QLatin1String(t.descricaoTipoCodBar));
        descricao->setGeometry(x + 168, y + 3, 150, 16);
        tipo->OnExit = [this](QObject*) { TipoCodBarExit(); };
        pesquisa->OnClick = [this](QObject*) { PesquisaTipoCodBar(); };
        tipo->OnKeyDown = [pesquisa](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && pesquisa->isEnabled())
                pesquisa->click();
        };
        for (QWidget* w : {static_cast<QWidget*>(titulo), static_cast<QWidget*>(tipo), static_cast<QWidget*>(pesquisa),
                           static_cast<QWidget*>(descricao)})
            w->hide();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit()
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t ? Tab(*t) : nullptr;
    if (!tab || !Q().Active())
        return;
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (banco.AsString().trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_ICONWARNING);
        if (auto* campo = tab->findChild<QWidget*>(QStringLiteral("dbeBancoFornecedor_") + tab->objectName());
            campo && campo->isVisible() && campo->isEnabled())
            campo->setFocus();
        Abort();
    }
    if (auto* descricao = tab->findChild<ui::Label*>(QLatin1String(t->descricaoTipoCodBar))) {
        QString texto;
        try {
            // Only the row's bank's own types: another bank's type shows nothing.
            texto = Valor(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :TIPO AND CODIGO_BANCO = :BANCO"),
                          {{"TIPO", Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value()}, {"BANCO", banco.AsFloat()}})
                        .AsString();
        } catch (const Exception&) {
            // The description is only shown.
        }
        descricao->SetCaption(texto);
    }
    MontaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar()
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t ? Tab(*t) : nullptr;
    QWidget* tipo = tab ? tab->findChild<QWidget*>(QLatin1String(t->tipoCodBar)) : nullptr;
    if (tipo && tipo->isVisible() && tipo->isEnabled())
        tipo->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM TORKA_FIN.TIPO_CODBAR "
                                               "WHERE CODIGO_BANCO = :CODIGO_BANCO AND DESCRICAO LIKE :WORDSEARCH"));
    const QString banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsString().trimmed();
    db::Param& parametro = dialogo.Query.ParamByName(QStringLiteral("CODIGO_BANCO"));
    parametro.SetDataType(db::FieldType::Float);
    if (banco.isEmpty())
        parametro.Clear();  // no bank: no types
    else
        parametro.SetAsFloat(banco.toDouble());
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (escolhido.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsFloat(escolhido.AsFloat());
    TipoCodBarExit();
}

QDate TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoTitulo() const
{
    try {
        const Variant v = Valor(QStringLiteral("SELECT DATA_EMISSAO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                                {{"TITULO", Q().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
        return v.isNull() ? QDate() : v.AsDateTime().toQDate();
    } catch (const Exception&) {
        return QDate();  // without the issue date no due date is taken from the code
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarTributoExit(int banco)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == banco ? Tab(*t) : nullptr;
    const QString sufixo = SufixoCodBarTributo(banco);
    auto* e = tab ? tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + sufixo + QStringLiteral("CtaTriComCodigoBarra")) : nullptr;
    const std::optional<QString> aoEntrar = std::exchange(codBarTributoAoEntrar_, std::nullopt);
    if (!e || e->Text().trimmed().isEmpty() || !EmEdicao())
        return;
    // Left as it was entered: the row keeps its blocks, value and due date.
    if (aoEntrar && *aoEntrar == e->Text().trimmed())
        return;
    const treasury::Decomposicao d = treasury::DecompoeCodBarFEBRABAN(e->Text().trimmed(), EmissaoTitulo());
    if (!d.ok) {
        // The input wrote what was typed into the row: a refused code leaves the row's own.
        if (aoEntrar) {
            db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"));
            if (aoEntrar->isEmpty())
                codigo.Clear();
            else
                codigo.SetAsString(*aoEntrar);
        }
        codBarTributoAoEntrar_ = aoEntrar;  // the focus stays in the input
        e->setFocus();
        MostraRecusa(Erro(d.mensagem));
    }
    auto campo = [this](const char* nome) { return Q().FindField(QLatin1String(nome)); };
    campo("CODIGO_BARRA_BOLETO")->SetAsString(d.dados.codigoBarra);
    campo("LINHA_DIGITAVEL_BOLETO")->SetAsString(d.dados.linhaDigitavel());
    const QString blocos[] = {d.dados.linhaDigitavelBloco1, d.dados.linhaDigitavelBloco2, d.dados.linhaDigitavelBloco3,
                              d.dados.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        if (db::Field* b = Q().FindField(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)))
            b->SetAsString(blocos[i]);
    // A reference quantity is not money: the value is left for the user.
    if (!d.dados.valorReferencia) {
        campo("VALOR")->SetAsFloat(d.dados.Valor.toDouble());
        if (banco == 33)
            if (db::Field* v = campo("VALOR_DOCUMENTO"))
                v->SetAsFloat(d.dados.Valor.toDouble());
    }
    if (d.dados.DataVencimento.isValid())
        campo("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(DateTime::fromQDate(d.dados.DataVencimento));
    AlternaEntradaCodBarra(tab, banco, e->isReadOnly() ? QStringLiteral("L") : QStringLiteral("B"), d.dados.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BlocoTributoExit(int banco, int indice)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == banco ? Tab(*t) : nullptr;
    if (!tab || !EmEdicao())
        return;
    std::array<ui::DBEdit*, 4> edits{};
    std::array<QString, 4> blocos;
    for (int i = 0; i < 4; ++i) {
        edits[size_t(i)] = tab->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(banco, i + 1));
        if (!edits[size_t(i)])
            return;
        blocos[size_t(i)] = edits[size_t(i)]->Text().trimmed();
    }
    // The blocks are checked only while they are the way of entry ("Linha Digitável").
    if (edits[size_t(indice - 1)]->ReadOnly())
        return;
    // Bradesco, Santander and SICOOB keep the focus in the block left.
    const bool listaBanco = banco == 637 || banco == 41;
    auto recusa = [&](const modalidades::Recusa& r, int foco) {
        edits[size_t(foco)]->setFocus();
        MostraRecusa(r);
    };
    switch (treasury::ConfereBloco(blocos, indice - 1)) {
    case treasury::ResultadoBloco::Vazio:
    case treasury::ResultadoBloco::Conferido:
        return;
    case treasury::ResultadoBloco::Tamanho: recusa(Advertencia(treasury::MsgBlocoTamanho), indice - 1);
    case treasury::ResultadoBloco::NaoDigitos: recusa(Advertencia(treasury::MsgNaoNumerico), indice - 1);
    case treasury::ResultadoBloco::SemBloco1:
        // Sofisa and Banrisul send a missing block 1 back to the bar-code input.
        if (auto* codigo = listaBanco ? tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + SufixoCodBarTributo(banco) +
                                                                   QStringLiteral("CtaTriComCodigoBarra"))
                                      : nullptr) {
            codigo->setFocus();
            MostraRecusa(Advertencia(treasury::MsgBloco1Primeiro));
        }
        recusa(Advertencia(treasury::MsgBloco1Primeiro), indice - 1);
    case treasury::ResultadoBloco::Identificador: recusa(Erro(treasury::MsgIdentificadorValor), listaBanco ? 0 : indice - 1);
    case treasury::ResultadoBloco::Digito: recusa(Erro(treasury::MsgDigitoBloco), listaBanco ? 0 : indice - 1);
    case treasury::ResultadoBloco::Completo: break;
    }
    const QString sufixo = SufixoCodBarTributo(banco);
    if (auto* codigo = tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + sufixo + QStringLiteral("CtaTriComCodigoBarra"))) {
        codigo->SetText(treasury::CodigoDosBlocos(blocos));
        CodBarTributoExit(banco);
    }
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodBar(ui::Edit* entrada, bool enter)
{
    const TabBanco* t = nullptr;
    for (const TabBanco& k : TabsBanco())
        if (QLatin1String(k.entrada) == entrada->objectName())
            t = &k;
    auto* leiaute = t ? findChild<ui::RadioGroup*>(QLatin1String(t->leiaute)) : nullptr;
    const TipoLayout tipo = leiaute && leiaute->ItemIndex() == 1 ? TipoLayout::LinhaDigitavel : TipoLayout::CodigoBarra;
    const QString texto = entrada->Text().trimmed();
    // A boleto needs its bank before its code (the row's bar-code type belongs to it).
    if (!texto.isEmpty() && Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsString().trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
        Abort();
    }
    if (texto == QLatin1String("!"))
        return true;
    if (const Resultado r = ConfereEntradaCodBar(texto, tipo)) {
        entrada->setFocus();
        MostraRecusa(*r);
    }
    // Santander keeps the boleto's bar code itself, a digitable line converted first;
    // only a code whose own check digits hold.
    if (t && t->banco == 33 && !texto.isEmpty() && EmEdicao() && !ConfereDigitosCodigo(texto, tipo)) {
        db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"));
        const QString barra = tipo == TipoLayout::LinhaDigitavel ? CodigoDaLinhaBoleto(texto) : texto;
        if (codigo.AsString() != barra)
            codigo.SetAsString(barra);
    }
    if (enter || tipo == TipoLayout::LinhaDigitavel)
        SetarCodBarraBoleto();
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    try {
        if (Leitor.ComPortLeitor.Connected())
            Leitor.ComPortLeitor.Close();
        devices::EditSerialSettings(Leitor.ComPortLeitor.Settings, this);
        Leitor.ComPortLeitor.Open();
    } catch (const Exception&) {
        // The reader is optional: the screen carries on without it, its lamp says so.
    }
    AtualizaLampadas();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaLampadas()
{
    const QString texto = Leitor.ComPortLeitor.Connected() ? QStringLiteral("Leitor CodBar ativado")
                                                           : QStringLiteral("Leitor CodBar desativado");
    for (const TabBanco& t : TabsBanco())
        if (auto* l = findChild<ui::Label*>(QStringLiteral("lblLeitor_") + QLatin1String(t.tab)))
            l->setText(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoLido(const QString& codigo)
{
    const QString nome = EntradaDoPacote(Banco(), leiaute_pagfor, Modalidade());
    ui::Edit* entrada = nome.isEmpty() ? nullptr : findChild<ui::Edit*>(nome);
    // A tab without its tax bar-code entry takes the code in its free entry.
    if (!entrada && !nome.isEmpty())
        entrada = EntradaCodBar();
    if (!entrada) {
        ui::MessageDlg(MsgBancoLeitor, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    entrada->SetText(codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    ui::Edit* entrada = EntradaCodBar();
    ui::RadioGroup* leiaute = LeiauteCodBar();
    if (!entrada || !leiaute || !EmEdicao())
        return;
    LinhaModalidade linha = dados_.LinhaAtual();
    const ResultadoCorte r = modalidades::SetarCodBarraBoleto(linha, entrada->Text(),
                                                 leiaute->ItemIndex() == 1 ? TipoLayout::LinhaDigitavel : TipoLayout::CodigoBarra);
    if (r.cortado)
        dados_.EscreveLinha(linha);
    MontaGridCamposBoleto();
    if (r.recusa)
        MostraRecusa(*r.recusa);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto()
{
    const TabBanco* t = TabAtual();
    if (!t)
        return;
    // Bradesco's grid follows the choice of its own tab.
    auto* escolha = findChild<ui::RadioGroup*>(t->banco == 237 ? QStringLiteral("rg_Linha_Barra") : QLatin1String(t->leiaute));
    if (!escolha || Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).IsNull())
        return;
    db::Query pares;
    pares.SQL().SetText(QStringLiteral("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM TORKA_FIN.V_CONFIG_BOLETO "
                                       "WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO"));
    pares.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsFloat(Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat());
    pares.ParamByName(QStringLiteral("TIPO")).SetAsInteger(escolha->ItemIndex());
    pares.Open();
    Q_Grid.Close();
    if (pares.Eof())
        return;
    const auto antes = Q_Grid.BeforeScroll, depois = Q_Grid.AfterScroll, insere = Q_Grid.BeforeInsert;
    Q_Grid.BeforeScroll = Q_Grid.AfterScroll = Q_Grid.BeforeInsert = nullptr;
    Q_Grid.Open();
    for (; !pares.Eof(); pares.Next()) {
        const QString nome = pares.Fields(1).AsString();
        db::Field* coluna = Q().FindField(NomeDaColuna(nome));
        QString valor = QStringLiteral(" ");
        if (coluna && !coluna->IsNull())
            valor = coluna->Value().isNumeric() ? FormatFloat(QStringLiteral("0.##"), coluna->AsFloat()) : coluna->AsString();
        Q_Grid.Append();
        Q_Grid.FieldByName(QStringLiteral("DESCRICAO_CAMPO")).SetAsString(pares.Fields(0).AsString());
        Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).SetAsString(valor);
        Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO")).SetAsString(nome);
        Q_Grid.Post();
    }
    Q_Grid.First();
    if (tela->grdCamposBoleto->ColumnCount() >= 2) {
        tela->grdCamposBoleto->SetColumnCaption(0, QStringLiteral("Campo"));
        tela->grdCamposBoleto->SetColumnCaption(1, QStringLiteral("Valor"));
        tela->grdCamposBoleto->SetColumnVisible(QStringLiteral("NOME_CAMPO"), false);
    }
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
    Q_Grid.BeforeInsert = insere;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    if (!EmEdicao() || !Q_Grid.Active() || Q_Grid.IsEmpty())
        return;
    auto escreve = [this] {
        const QString nome = Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO")).AsString().trimmed();
        if (nome.isEmpty())
            return;
        db::Field* coluna = Q().FindField(NomeDaColuna(nome));
        if (!coluna)
            return;
        // The blank that stands for an empty value is not a value.
        const QString valor = Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).AsString().trimmed();
        if (valor.isEmpty())
            coluna->Clear();
        else if (coluna->AsString() != valor)
            coluna->SetAsString(valor);
    };
    if (Q_Grid.State() == db::DataSetState::Edit)
        Q_Grid.Post();
    if (!todosCampos) {
        escreve();
        return;
    }
    const auto antes = Q_Grid.BeforeScroll, depois = Q_Grid.AfterScroll;
    Q_Grid.BeforeScroll = Q_Grid.AfterScroll = nullptr;
    for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next())
        escreve();
    Q_Grid.Last();
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
}

} // namespace torka::modalidades
