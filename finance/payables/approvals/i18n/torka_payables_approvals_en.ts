<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_AprovacaoTituloPagar</name>
    <message><source>&amp;Ordem Compra</source><translation>Purchase &amp;Order</translation></message>
    <message><source>Ordem de Compra</source><translation>Purchase Order</translation></message>
    <message><source>&amp;Nota Fiscal</source><translation>&amp;Invoice</translation></message>
    <message><source>Nota Fiscal</source><translation>Invoice</translation></message>
    <message><source>Detalhes &amp;Título Pagar</source><translation>Payable &amp;Title Details</translation></message>
    <message><source>Detalhes do Título Pagar</source><translation>Payable Title Details</translation></message>
    <message><source>&amp;Detalhes</source><translation>&amp;Details</translation></message>
    <message><source>Detalhes</source><translation>Details</translation></message>
    <message><source>S&amp;eleciona Todos</source><translation>S&amp;elect All</translation></message>
    <message><source>Seleciona Todos</source><translation>Select All</translation></message>
    <message><source>&amp;Histórico Cancelamento</source><translation>Cancellation &amp;History</translation></message>
    <message><source>Histórico Cancelamento</source><translation>Cancellation History</translation></message>
    <message><source>Vistar</source><translation>Endorse</translation></message>
    <message><source>Aprovar</source><translation>Approve</translation></message>
    <message><source>Não Aprovar</source><translation>Reject</translation></message>
    <message><source>Redirecionar</source><translation>Redirect</translation></message>
    <message><source>Ordem Compra</source><translation>Purchase Order</translation></message>
    <message><source>Título Pagar</source><translation>Payable Title</translation></message>
    <message><source>Titulo Receber </source><translation>Receivable Title </translation></message>
    <message><source>Movimento Bancário</source><translation>Bank Movement</translation></message>
    <message><source>Ocorrências</source><translation>Occurrences</translation></message>
    <message><source>Detalhes Título Pagar</source><translation>Payable Title Details</translation></message>
    <message><source>Detalhes Instrução</source><translation>Instruction Details</translation></message>
    <message><source>Detalhes da Instrução</source><translation>Instruction Details</translation></message>
    <message><source>Detalhes Movimento</source><translation>Movement Details</translation></message>
    <message><source>Detalhes do Movimento</source><translation>Movement Details</translation></message>
    <message><source>Detalhes Ocorrência</source><translation>Occurrence Details</translation></message>
    <message><source>Detalhes da Ocorrência</source><translation>Occurrence Details</translation></message>
    <message><source>Emp</source><translation>Co.</translation></message>
    <message><source>Tipo</source><translation>Type</translation></message>
    <message><source>Espécie</source><translation>Kind</translation></message>
    <message><source>Descrição</source><translation>Description</translation></message>
    <message><source>Emissão</source><translation>Issue</translation></message>
    <message><source>Vencimento</source><translation>Due Date</translation></message>
    <message><source>Valor</source><translation>Amount</translation></message>
    <message><source>Atualizado</source><translation>Updated</translation></message>
    <message><source>Criação</source><translation>Created</translation></message>
    <message><source>Visto</source><translation>Visa</translation></message>
    <message><source>Aprovação</source><translation>Approval</translation></message>
    <message><source>1° Aprovação</source><translation>1st Approval</translation></message>
    <message><source>2° Aprovação</source><translation>2nd Approval</translation></message>
    <message><source>3° Aprovação</source><translation>3rd Approval</translation></message>
    <message><source>Chave</source><translation>Key</translation></message>
    <message><source>TIPO</source><translation>TYPE</translation></message>
    <message><source>Fechamento</source><translation>Closing</translation></message>
    <message><source>Conta</source><translation>Account</translation></message>
    <message><source>Objeto Custo</source><translation>Cost Object</translation></message>
    <message><source>Total Títulos selecionados</source><translation>Selected Titles Total</translation></message>
</context>
</TS>
