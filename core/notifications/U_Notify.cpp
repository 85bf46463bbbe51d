#include "core/notifications/U_Notify.h"

#include "ui_U_Notify.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/ui/Application.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTreeWidget>

namespace torka::edoc {

namespace {

const QString kBanco = QStringLiteral("Data_Base");

void aviso(const QString& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK);
}

QString texto(db::Dataset& d, const char* campo)
{
    return d.FieldByName(QString::fromLatin1(campo)).AsString();
}

} // namespace

TF_Notify::TF_Notify(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Notify"));
    SetCaption(QStringLiteral("Notificação"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Notify tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    cmbRemetente = tela.cmbRemetente;
    edtAssunto = tela.edtAssunto;
    meMensagens = tela.meMensagens;
    grdDestinatario = tela.grdDestinatario;
    pnlAnexo = tela.pnlAnexo;
    lvAnexos = tela.lvAnexos;
    btnEnviar = tela.btnEnviar;
    btnLocalizarAssunto = tela.btnLocalizarAssunto;
    btnEmailDestinatario = tela.btnEmailDestinatario;
    b_SelecionarTodos = tela.b_SelecionarTodos;
    b_DesmarcarTodos = tela.b_DesmarcarTodos;
    b_InverterSelecao = tela.b_InverterSelecao;
    btnAnexarArquivo = tela.btnAnexarArquivo;
    btnRemoverAnexo = tela.btnRemoverAnexo;
    opdCaminhoDocumento = new ui::OpenDialog(this, QStringLiteral("opdCaminhoDocumento"));
    opdCaminhoDocumento->Filter = QStringLiteral("*.*|*.*");

    qryRemetente.Name = QStringLiteral("qryRemetente");
    qryRemetente.SetDatabaseName(kBanco);
    qryRemetente.SQL().SetText(QStringLiteral(
        "SELECT REMETENTE_DEFAULT FROM (SELECT P.REMETENTE_DEFAULT, 1 ORDEM FROM TORKA.PROCESSO_NOTIFICACAO P "
        "WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO AND P.REMETENTE_DEFAULT IS NOT NULL "
        "UNION ALL SELECT E.EMAIL REMETENTE_DEFAULT, 2 ORDEM FROM TORKA_RH.FUNCIONARIO F, TORKA_VEN.ENTIDADE_EMAIL E "
        "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND TRIM(F.USERNAME) = TRIM(:USUARIO)) ORDER BY ORDEM"));

    qryDestinatario.AddField(QStringLiteral("SELECIONADO"), db::FieldType::Integer);
    qryDestinatario.AddField(QStringLiteral("CODIGO_CLIENTE"), db::FieldType::Float);
    qryDestinatario.AddField(QStringLiteral("RAZAO_SOCIAL"), db::FieldType::String, 200);
    qryDestinatario.AddField(QStringLiteral("EMAIL"), db::FieldType::Memo);
    qryDestinatario.AddField(QStringLiteral("ID_ENTIDADE"), db::FieldType::Float);
    qryDestinatario.Open();
    grdDestinatario->SetDataSource(&dsDestinatario);
    ui::GridColumn selecionado;
    selecionado.FieldName = QStringLiteral("SELECIONADO");
    selecionado.Caption = QStringLiteral(" ");
    selecionado.CheckBox = true;
    selecionado.Width = 24;
    ui::GridColumn codigo = ui::GridColumn::Of("CODIGO_CLIENTE", "Código", 70);
    codigo.ReadOnly = true;
    ui::GridColumn razao = ui::GridColumn::Of("RAZAO_SOCIAL", "Razão Social", 260);
    razao.ReadOnly = true;
    grdDestinatario->SetColumns({selecionado, codigo, razao, ui::GridColumn::Of("EMAIL", "e-mail", 300)});

    ExecutaPesquisa = [this](const forms::PedidoPesquisa& pedido) {
        forms::TF_PesquisaGlobal2 dialogo(this);
        return dialogo.Open(pedido);
    };
    btnEnviar->OnClick = [this](QObject* s) { btnEnviarClick(s); };
    btnLocalizarAssunto->OnClick = [this](QObject* s) { btnLocalizarAssuntoClick(s); };
    btnEmailDestinatario->OnClick = [this](QObject* s) { btnEmailDestinatarioClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };
    btnAnexarArquivo->OnClick = [this](QObject* s) { btnAnexarArquivoClick(s); };
    btnRemoverAnexo->OnClick = [this](QObject* s) { btnRemoverAnexoClick(s); };
    ui::ConnectHandler(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { lvAnexosDblClick(lvAnexos); });
    auto baseShow = OnShow;
    OnShow = [this, baseShow](QObject* s) {
        if (baseShow)
            baseShow(s);
        FormShowNotify(s);
    };
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                                      const QList<std::shared_ptr<notificacao::TEntidade>>& ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos)
{
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    meMensagens->resize(meMensagens->width(), vExibiListaAnexos ? 248 : 378);
    qryRemetente.Close();
    qryRemetente.ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(idTipoProcesso);
    qryRemetente.ParamByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuario().trimmed());
    qryRemetente.Open();
    cmbRemetente->clear();
    for (; !qryRemetente.Eof(); qryRemetente.Next())
        cmbRemetente->addItem(qryRemetente.Fields(0).AsString());
    qryRemetente.Close();
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
    alimentarGridDestinatario(ListaEntidade);
}

void TF_Notify::alimentarGridDestinatario(const QList<std::shared_ptr<notificacao::TEntidade>>& ListaEntidade)
{
    qryDestinatario.EmptyDataSet();
    entidades_.clear();
    const QString tipo = idProcesso == 1 || idProcesso == 2 ? notificacao::TipoEmailProcesso(idProcesso) : QString();
    db::Query q(kBanco);
    q.SQL().SetText(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, EM.EMAIL, NVL(EM.TIPO_MAIL, 'PE') TIPO_MAIL FROM TORKA_VEN.ENTIDADE E "
        "LEFT JOIN TORKA_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE = :ID_ENTIDADE "
        "ORDER BY EM.ID_ENTIDADE_EMAIL, EM.EMAIL"));
    for (const auto& entidade : ListaEntidade) {
        entidades_[entidade->idEntidade.AsString()] = entidade;
        q.Close();
        q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(entidade->idEntidade);
        q.Open();
        Variant codigo, nome;
        QStringList emails;
        for (; !q.Eof(); q.Next()) {
            codigo = q.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).Value();
            nome = q.FieldByName(QStringLiteral("NOME")).Value();
            const QString email = texto(q, "EMAIL");
            if (!tipo.isEmpty() && texto(q, "TIPO_MAIL") == tipo && !email.isEmpty())
                emails << email;
        }
        qryDestinatario.Append();
        qryDestinatario.FieldByName(QStringLiteral("SELECIONADO")).SetValue(1);
        qryDestinatario.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(codigo);
        qryDestinatario.FieldByName(QStringLiteral("RAZAO_SOCIAL")).SetValue(nome);
        qryDestinatario.FieldByName(QStringLiteral("EMAIL")).SetValue(emails.join(QLatin1Char(';')));
        qryDestinatario.FieldByName(QStringLiteral("ID_ENTIDADE")).SetValue(entidade->idEntidade);
        qryDestinatario.Post();
    }
    qryDestinatario.First();
}

bool TF_Notify::adicionarAnexo(const notificacao::TAnexo& anexo, double idEntidade)
{
    const QString nome = anexo.nomeArquivo.AsString();
    for (const auto& a : anexos_)
        if (a.first == nome) {
            aviso(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome + QStringLiteral("\" já foi anexado. Por favor verifique."));
            return false;
        }
    auto copia = std::make_shared<notificacao::TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    anexos_.append({nome, copia});
    return true;
}

void TF_Notify::removerAnexo(const QString& arquivo)
{
    for (qsizetype i = 0; i < anexos_.size(); ++i)
        if (anexos_[i].first == arquivo) {
            anexos_.removeAt(i);
            return;
        }
}

bool TF_Notify::notificar(const notificacao::ListaNotificacoes& pListaNotificacoes)
{
    return notificacao::notificar(pListaNotificacoes);
}

void TF_Notify::mostraAnexo(const notificacao::TAnexo& anexo)
{
    auto* item = new QTreeWidgetItem(lvAnexos);
    item->setText(0, anexo.nomeArquivo.AsString());
    item->setText(1, anexo.tamanhoArquivo.AsString());
}

void TF_Notify::FormShowNotify(QObject*)
{
    lvAnexos->clear();
    for (const auto& a : anexos_)
        mostraAnexo(*a.second);
}

void TF_Notify::marcaTodos(int como)
{
    qryDestinatario.CheckBrowseMode();
    for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
        const int atual = qryDestinatario.FieldByName(QStringLiteral("SELECIONADO")).AsInteger();
        qryDestinatario.Edit();
        qryDestinatario.FieldByName(QStringLiteral("SELECIONADO")).SetValue(como < 0 ? (atual == 1 ? 0 : 1) : como);
        qryDestinatario.Post();
    }
    qryDestinatario.First();
}

void TF_Notify::b_SelecionarTodosClick(QObject*) { marcaTodos(1); }
void TF_Notify::b_DesmarcarTodosClick(QObject*) { marcaTodos(0); }
void TF_Notify::b_InverterSelecaoClick(QObject*) { marcaTodos(-1); }

void TF_Notify::btnLocalizarAssuntoClick(QObject*)
{
    forms::PedidoPesquisa pedido;
    pedido.SQL = QStringLiteral("SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM TORKA.AUTO_TEXTO "
                                "WHERE ID_PROCESSO_NOTIFICACAO = ") + QString::number(idProcesso, 'f', 0);
    pedido.ResultField = 1;
    pedido.DefaultField = 2;
    pedido.DefaultOperator = 3;
    pedido.Style = forms::pgWordSearch;
    const Variant escolhido = ExecutaPesquisa(pedido);
    if (escolhido.isNull() || escolhido.AsString().isEmpty())
        return;
    const QString filtro = QStringLiteral("ID_PROCESSO_NOTIFICACAO = ") + QString::number(idProcesso, 'f', 0);
    edtAssunto->SetText(RetornaCampo(QStringLiteral("TORKA.AUTO_TEXTO"), QStringLiteral("ASSUNTO"), QStringLiteral("ID_AUTO_TEXTO"),
                                     filtro, escolhido).AsString());
    meMensagens->appendPlainText(RetornaCampo(QStringLiteral("TORKA.AUTO_TEXTO"), QStringLiteral("MENSAGEM"), QStringLiteral("ID_AUTO_TEXTO"),
                                          filtro, escolhido).AsString());
}

void TF_Notify::btnEmailDestinatarioClick(QObject*)
{
    if (qryDestinatario.IsEmpty())
        return;
    const QString excluido = idProcesso == 1 ? QStringLiteral("FI") : idProcesso == 2 ? QStringLiteral("CP") : QStringLiteral("TODOS");
    forms::PedidoPesquisa pedido;
    pedido.SQL = QStringLiteral("SELECT EMAIL \"Email\", DECODE(NVL(TIPO_MAIL, 'PE'), 'FI', 'Financeiro', 'FA', 'Faturamento', "
                                "'CO', 'Comercial', 'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') "
                                "\"Tipo de Email\" FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = ") +
                 QString::number(qryDestinatario.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat(), 'f', 0) +
                 QStringLiteral(" AND NVL(TIPO_MAIL, 'PE') <> '") + excluido + QLatin1Char('\'');
    pedido.ResultField = 1;
    pedido.DefaultField = 1;
    const Variant escolhido = ExecutaPesquisa(pedido);
    if (escolhido.isNull() || escolhido.AsString().isEmpty())
        return;
    const QString atual = texto(qryDestinatario, "EMAIL");
    qryDestinatario.Edit();
    qryDestinatario.FieldByName(QStringLiteral("EMAIL"))
        .SetValue(atual.isEmpty() ? escolhido.AsString() : atual + QLatin1Char(';') + escolhido.AsString());
    qryDestinatario.Post();
}

void TF_Notify::btnAnexarArquivoClick(QObject*)
{
    if (!opdCaminhoDocumento->Execute() || !QFileInfo(opdCaminhoDocumento->FileName).isFile())
        return;
    const QString caminho = opdCaminhoDocumento->FileName;
    notificacao::TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    if (adicionarAnexo(anexo, 0))
        mostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick(QObject*)
{
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item)
        return;
    removerAnexo(item->text(0));
    delete item;
}

void TF_Notify::lvAnexosDblClick(QObject*)
{
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item)
        return;
    for (const auto& a : anexos_)
        if (a.first == item->text(0))
            AbreArquivo(a.second->caminhoArquivo.AsString());
}

notificacao::ListaNotificacoes TF_Notify::alimentarListaNotificacoes()
{
    notificacao::ListaNotificacoes lista;
    qryDestinatario.CheckBrowseMode();
    for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
        if (qryDestinatario.FieldByName(QStringLiteral("SELECIONADO")).AsInteger() != 1)
            continue;
        const QString chave = texto(qryDestinatario, "ID_ENTIDADE");
        const auto entidade = entidades_.find(chave);
        if (entidade == entidades_.end())
            throw std::runtime_error(QStringLiteral("Entidade %1 não encontrada na lista.").arg(chave).toStdString());
        auto n = std::make_shared<notificacao::TNotificacoes>();
        n->assunto = edtAssunto->Text();
        n->mensagem = meMensagens->Text();
        n->remetente = cmbRemetente->currentText();
        n->destinatario = texto(qryDestinatario, "EMAIL");
        n->tabela = vTabela;
        n->chave = chave;
        n->nome = texto(qryDestinatario, "RAZAO_SOCIAL");
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        n->ListaAnexos = anexos_;
        n->Entidade = *entidade->second;
        lista.append({chave, n});
    }
    qryDestinatario.First();
    return lista;
}

bool TF_Notify::validarListaDeEmail(const notificacao::ListaNotificacoes& pListaNotificacoes)
{
    for (const auto& item : pListaNotificacoes) {
        const notificacao::TNotificacoes& n = *item.second;
        const QString quem = n.chave.AsString() + QStringLiteral(" - ") + n.nome.AsString() + QLatin1Char('!');
        const char* falta = nullptr;
        if (n.mensagem.AsString().isEmpty())
            falta = "É Necessário Informar uma Mensagem para a Entidade: ";
        else if (n.remetente.AsString().isEmpty())
            falta = "É Necessário Informar o Remetente para a Entidade: ";
        else if (n.assunto.AsString().isEmpty())
            falta = "É Necessário Informar o Assunto para a Entidade: ";
        else if (n.destinatario.AsString().isEmpty())
            falta = "É Necessário informar o Email para a Entidade: ";
        if (falta) {
            aviso(QString::fromUtf8(falta) + quem);
            return false;
        }
        for (const QString& email : n.destinatario.AsString().split(QLatin1Char(';')))
            if (!notificacao::EmailValido(email)) {
                aviso(QStringLiteral("Email Inválido para a Entidade: ") + quem);
                return false;
            }
    }
    return true;
}

void TF_Notify::gravaNovosEmails(const notificacao::ListaNotificacoes& lista)
{
    const QString tipo = notificacao::TipoEmailProcesso(idProcesso);
    db::Query existe(kBanco);
    existe.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                                        "AND TIPO_MAIL = :TIPO_MAIL AND LOWER(EMAIL) = :EMAIL"));
    db::Query insere(kBanco);
    insere.SQL().SetText(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                                        "VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)"));
    for (const auto& item : lista) {
        const notificacao::TNotificacoes& n = *item.second;
        QString todos = n.destinatario.AsString().trimmed();
        todos.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (const QString& parte : (todos + QLatin1Char(';')).split(QLatin1Char(';'))) {
            const QString email = parte.trimmed().toLower();
            if (email.isEmpty())
                continue;
            try {
                existe.Close();
                existe.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(n.chave.AsFloat());
                existe.ParamByName(QStringLiteral("TIPO_MAIL")).SetValue(tipo);
                existe.ParamByName(QStringLiteral("EMAIL")).SetValue(email);
                existe.Open();
                const bool jaTem = existe.Fields(0).AsInteger() > 0;
                existe.Close();
                if (jaTem)
                    continue;
                db::EmUmaTransacao(*db::Database::Find(kBanco), [&] {
                    insere.ParamByName(QStringLiteral("ID_ENTIDADE_EMAIL")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ENTIDADE_EMAIL")));
                    insere.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(n.chave.AsFloat());
                    insere.ParamByName(QStringLiteral("TIPO_MAIL")).SetValue(tipo);
                    insere.ParamByName(QStringLiteral("EMAIL")).SetValue(email);
                    insere.ExecSQL();
                });
            } catch (const std::exception&) {
                // An address that cannot be kept does not hold the notification back.
            }
        }
    }
}

void TF_Notify::btnEnviarClick(QObject*)
{
    if (ui::MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    qryDestinatario.CheckBrowseMode();
    bool algum = false;
    for (qryDestinatario.First(); !qryDestinatario.Eof() && !algum; qryDestinatario.Next())
        algum = qryDestinatario.FieldByName(QStringLiteral("SELECIONADO")).AsInteger() == 1;
    if (!algum) {
        aviso(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    try {
        const notificacao::ListaNotificacoes lista = alimentarListaNotificacoes();
        // What the user typed stays on the screen until every notification passes.
        if (!validarListaDeEmail(lista))
            return;
        gravaNovosEmails(lista);
        QStringList falhas;
        enviado_ = notificacao::notificar(lista, &falhas);
        if (falhas.isEmpty())
            aviso(QStringLiteral("Notificações Geradas com Sucesso!"));
        else
            aviso(QStringLiteral("Notificações Geradas com Sucesso, exceto para: ") + falhas.join(QStringLiteral(", ")) + QLatin1Char('.'));
        SetModalResult(ui::mrOk);
    } catch (const std::exception& e) {
        aviso(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace torka::edoc

#include "moc_U_Notify.cpp"
