<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Entidade2_Representante</name>
    <message><source>Agente</source><translation>Agent</translation></message>
    <message><source>Gerente</source><translation>Manager</translation></message>
    <message><source>Supervisor</source><translation>Supervisor</translation></message>
    <message><source>Vendedor</source><translation>Salesperson</translation></message>
    <message><source>Representante</source><translation>Representative</translation></message>
    <message><source>Filial</source><translation>Branch</translation></message>
    <message><source>Suplente</source><translation>Substitute</translation></message>
    <message><source>Promotor</source><translation>Promoter</translation></message>
    <message><source>Demonstrador</source><translation>Demonstrator</translation></message>
    <message><source>Operador de Telemarketing</source><translation>Telemarketing Operator</translation></message>
    <message><source>Atendente</source><translation>Attendant</translation></message>
    <message><source>Preferências</source><translation>Preferences</translation></message>
    <message><source>Categoria Pedido</source><translation>Order Category</translation></message>
    <message><source>Código</source><translation>Code</translation></message>
    <message><source>Nome</source><translation>Name</translation></message>
    <message><source>Padrão</source><translation>Standard</translation></message>
    <message><source>Linhas</source><translation>Lines</translation></message>
    <message><source>Principal</source><translation>Main</translation></message>
    <message><source>Descrição</source><translation>Description</translation></message>
    <message><source>Acréscimo</source><translation>Surcharge</translation></message>
    <message><source>Desconto</source><translation>Discount</translation></message>
    <message><source>Verba Atual</source><translation>Current Budget</translation></message>
    <message><source>Tabelas de Preço</source><translation>Price Tables</translation></message>
    <message><source>Número</source><translation>Number</translation></message>
    <message><source>Preço</source><translation>Price</translation></message>
    <message><source>Condições de Pagamento</source><translation>Payment Terms</translation></message>
    <message><source>Qtde. Parcelas</source><translation>Instalments</translation></message>
    <message><source>Regiões de Venda</source><translation>Sales Regions</translation></message>
    <message><source>Região</source><translation>Region</translation></message>
    <message><source>Espécie Pagamento</source><translation>Payment Kind</translation></message>
    <message><source>Tipo</source><translation>Type</translation></message>
    <message><source>Pedido Mínimo</source><translation>Minimum Order</translation></message>
    <message><source>Cotas</source><translation>Quotas</translation></message>
    <message><source>Espécie</source><translation>Kind</translation></message>
    <message><source>Volume Geral de Vendas</source><translation>Overall Sales Volume</translation></message>
    <message><source>Numeração dos Pedidos</source><translation>Order Numbering</translation></message>
    <message><source>Lote</source><translation>Batch</translation></message>
    <message><source>Limite</source><translation>Limit</translation></message>
    <message><source>Último Pedido</source><translation>Last Order</translation></message>
    <message><source>Equipe Vendas</source><translation>Sales Team</translation></message>
    <message><source>Data Inicial</source><translation>Start Date</translation></message>
    <message><source>Data Final</source><translation>End Date</translation></message>
    <message><source>Telefone</source><translation>Phone</translation></message>
    <message><source>Celular</source><translation>Mobile</translation></message>
    <message><source>E-Mail</source><translation>E-Mail</translation></message>
    <message><source>NºDocumento</source><translation>Document No.</translation></message>
    <message><source>CPF</source><translation>CPF</translation></message>
    <message><source>CNPJ</source><translation>CNPJ</translation></message>
    <message><source>Comissões</source><translation>Commissions</translation></message>
    <message><source>Clientes</source><translation>Clients</translation></message>
    <message><source>Histórico Bloqueio</source><translation>Block History</translation></message>
    <message><source>Tipo Comissão</source><translation>Commission Type</translation></message>
    <message><source>Tipo Fechamento Comissão</source><translation>Commission Closing Type</translation></message>
    <message><source>Fixa</source><translation>Fixed</translation></message>
    <message><source>Variável</source><translation>Variable</translation></message>
    <message><source>Faturamento</source><translation>Invoicing</translation></message>
    <message><source>Liquidação</source><translation>Settlement</translation></message>
    <message><source>Tipo do Agente</source><translation>Agent Type</translation></message>
    <message><source>Bloqueio automático para os Clientes</source><translation>Automatic block for the Clients</translation></message>
    <message><source>Verifica Limite de Crédito</source><translation>Checks Credit Limit</translation></message>
    <message><source>Data Alteração</source><translation>Change Date</translation></message>
    <message><source>Usuário Alteração</source><translation>Changed By</translation></message>
    <message><source>Recebe Comissão por Equipe</source><translation>Receives Team Commission</translation></message>
    <message><source>De %</source><translation>From %</translation></message>
    <message><source>Até %</source><translation>Up to %</translation></message>
    <message><source>Prêmio %</source><translation>Bonus %</translation></message>
    <message><source>Critério para Comissão Variável</source><translation>Variable Commission Criteria</translation></message>
    <message><source>Empresa</source><translation>Company</translation></message>
    <message><source>Código Espécie</source><translation>Kind Code</translation></message>
    <message><source>% Pagamento</source><translation>% Payment</translation></message>
    <message><source>Código Entidade</source><translation>Entity Code</translation></message>
    <message><source>Razão Social</source><translation>Company Name</translation></message>
    <message><source>Critério para Pagamento Comissão</source><translation>Commission Payment Criteria</translation></message>
    <message><source>Adiciona</source><translation>Add</translation></message>
    <message><source>Modifica</source><translation>Change</translation></message>
    <message><source>Exclui</source><translation>Delete</translation></message>
    <message><source>Ativa</source><translation>Active</translation></message>
    <message><source>Selecionar Todos</source><translation>Select All</translation></message>
    <message><source>Desmarcar Todos</source><translation>Unmark All</translation></message>
    <message><source>Inverter Seleção</source><translation>Invert Selection</translation></message>
    <message><source>Ativo</source><translation>Active</translation></message>
    <message><source>Excluído</source><translation>Removed</translation></message>
    <message><source>Cidade</source><translation>City</translation></message>
    <message><source>Fantasia</source><translation>Trade Name</translation></message>
    <message><source>Endereço</source><translation>Address</translation></message>
    <message><source>Bairro</source><translation>District</translation></message>
    <message><source>CEP</source><translation>Postal Code</translation></message>
    <message><source>Legenda</source><translation>Legend</translation></message>
    <message><source>Não Atualizado</source><translation>Not Updated</translation></message>
    <message><source>Data</source><translation>Date</translation></message>
    <message><source>Motivo</source><translation>Reason</translation></message>
    <message><source>Usuário</source><translation>User</translation></message>
    <message><source>Balcão</source><translation>Counter</translation></message>
    <message><source>Visita</source><translation>Visit</translation></message>
    <message><source>Promocional</source><translation>Promotional</translation></message>
    <message><source>Tipo de Agente</source><translation>Agent Kind</translation></message>
    <message><source>Atacado</source><translation>Wholesale</translation></message>
    <message><source>Varejo</source><translation>Retail</translation></message>
    <message><source>% Máx. Item</source><translation>Max. Item %</translation></message>
    <message><source>Conta Contábil</source><translation>Ledger Account</translation></message>
    <message><source>Obj.</source><translation>Obj.</translation></message>
    <message><source>Senha Pocket</source><translation>Handheld Password</translation></message>
    <message><source>Abatimento Automático</source><translation>Automatic Rebate</translation></message>
    <message><source>Cobrança</source><translation>Collection</translation></message>
    <message><source>Permitir</source><translation>Allow</translation></message>
    <message><source>Não permitir</source><translation>Do not allow</translation></message>
    <message><source>Participa Campanha Venda</source><translation>Takes Part in Sales Campaign</translation></message>
    <message><source>Adicionar Todas</source><translation>Add All</translation></message>
</context>
<context>
    <name>TF_Entidade2_Representante_Detalhe</name>
    <message><source>Detalhes Entidade Região Venda</source><translation>Entity Sales Region Details</translation></message>
    <message><source>Setor</source><translation>Sector</translation></message>
    <message><source>Região</source><translation>Region</translation></message>
    <message><source>Detalhes Linha Entidade Representante</source><translation>Agent Line Details</translation></message>
    <message><source>Código</source><translation>Code</translation></message>
    <message><source>Desconto</source><translation>Discount</translation></message>
    <message><source>Acréscimo</source><translation>Surcharge</translation></message>
    <message><source>Principal</source><translation>Main</translation></message>
    <message><source>Detalhe Cobrança Entidade Representante</source><translation>Representative Collection Details</translation></message>
    <message><source>Pedido Mínimo</source><translation>Minimum Order</translation></message>
    <message><source>Detalhes Suplente</source><translation>Substitute Details</translation></message>
    <message><source>Suplente</source><translation>Substitute</translation></message>
    <message><source>Período</source><translation>Period</translation></message>
    <message><source>Telefone</source><translation>Phone</translation></message>
    <message><source>Celular</source><translation>Mobile</translation></message>
    <message><source>E-Mail</source><translation>E-Mail</translation></message>
    <message><source>Categorias do Representante</source><translation>Representative Categories</translation></message>
    <message><source>Categoria Padrão</source><translation>Default Category</translation></message>
    <message><source>Critério Pagamento Comissão</source><translation>Commission Payment Criterion</translation></message>
    <message><source>Espécie Título</source><translation>Title Species</translation></message>
    <message><source>% Pagamento</source><translation>% Payment</translation></message>
    <message><source>Entidade</source><translation>Entity</translation></message>
    <message><source>Empresa</source><translation>Company</translation></message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Agente</name>
    <message><source>Semanal</source><translation>Weekly</translation></message>
    <message><source>Bi-Semanal</source><translation>Twice a Week</translation></message>
    <message><source>Quinzenal</source><translation>Fortnightly</translation></message>
    <message><source>Mensal</source><translation>Monthly</translation></message>
    <message><source>Diário</source><translation>Daily</translation></message>
    <message><source>Domingo</source><translation>Sunday</translation></message>
    <message><source>Segunda</source><translation>Monday</translation></message>
    <message><source>Terça</source><translation>Tuesday</translation></message>
    <message><source>Quarta</source><translation>Wednesday</translation></message>
    <message><source>Quinta</source><translation>Thursday</translation></message>
    <message><source>Sexta</source><translation>Friday</translation></message>
    <message><source>Sábado</source><translation>Saturday</translation></message>
</context>
</TS>
