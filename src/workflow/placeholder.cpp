// Workflow.
