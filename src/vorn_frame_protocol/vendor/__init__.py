"""Third-party runtimes the package builds on."""
