// Portal exchange.
